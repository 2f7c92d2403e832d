// What `check` finds, and the two ways it is printed: one line per finding
// ("FILE:LINE:COLUMN: error: text"), or a JSON document.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/profiles/TextPositions.h"

enum class Severity { Warning, Error };

struct Finding {
    std::optional<LineColumn> at;  // none when the file has no position to point at
    Severity severity;
    std::string text;
};

// Sorted into file order; findings without a position come first.
void SortByPosition(std::vector<Finding>& findings);

void PrintFindings(std::ostream& out, const std::string& file, const std::vector<Finding>& findings);
void PrintFindingsJson(std::ostream& out, const std::string& file, const std::vector<Finding>& findings);

// 0 with nothing found, 1 with warnings only, 2 with an error.
int ExitStatus(const std::vector<Finding>& findings);
