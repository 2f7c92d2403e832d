// What `check` finds, and the two ways it is printed: one line per finding
// ("FILE:LINE:COLUMN: error: text", control bytes of the file shown as
// \xNN), or a JSON document.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "libs/engine/TextPositions.h"

enum class Severity { Warning, Error };

struct Finding {
    std::optional<engine::LineColumn> at;  // none when the file has no position to point at
    Severity severity;
    std::string text;
};

// Sorted into file order; findings without a position come first.
void SortByPosition(std::vector<Finding>& findings);

void PrintFindings(std::ostream& out, const std::string& file, const std::vector<Finding>& findings);
// {"file", "findings": [{"line", "column", "severity", "message"}]}; texts
// from the file that are no UTF-8 are replaced when the document is dumped.
nlohmann::ordered_json FindingsJson(const std::string& file, const std::vector<Finding>& findings);

// 0 with nothing found, 1 with warnings only, 2 with an error.
int ExitStatus(const std::vector<Finding>& findings);
