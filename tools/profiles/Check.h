// `check`: the mistakes in a profile database that detection passes over in
// silence, each at its place in the file. Every decision (what a profile is,
// which value a text reads as, whether a pattern compiles, which ids a list
// yields) is taken by detection's own functions and the engine's document.
#pragma once

#include <string_view>
#include <vector>

#include "tools/profiles/Findings.h"

std::vector<Finding> CheckProfiles(std::string_view text);
