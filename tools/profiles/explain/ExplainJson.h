// The explanation as JSON (docs/profiles-tool.schema.json): the keys in the
// order detection reaches them, records by the members' names.
#pragma once

#include <nlohmann/json.hpp>

#include "tools/profiles/explain/Explanation.h"

nlohmann::ordered_json ExplanationJson(const explain::Explanation& explanation);
