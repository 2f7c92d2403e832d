// `check`: the mistakes in a profile database that detection passes over in
// silence, each at its place in the file. Every decision (what a profile is,
// which value a text reads as, whether a pattern compiles, which ids a list
// yields) is taken by detection's own functions and the engine's document.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "tools/profiles/check/Findings.h"

// What was read, for the line that says so when nothing was found.
struct CheckSummary {
    std::size_t profiles = 0;
    std::size_t patterns = 0;  // "Search" elements
    std::size_t devices = 0;   // vendor and device pairs of the "Model" lists
};

std::vector<Finding> CheckProfiles(std::string_view text, CheckSummary* summary = nullptr);
