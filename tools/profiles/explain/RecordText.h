// The video record as a person reads it: each field under its config.ini
// key, with the value the file gets and what it means ("1280x1024 (mode
// 2)", "2 (4X)", "0 (off)").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "record/ValueSets.h"

// A field's label (its config.ini key, or the keys it is written under) and
// its value as a person reads it, from the member's name and its bits.
std::string FieldLabel(const std::string& member);
std::string FieldValue(const std::string& member, std::uint32_t bits);

// config.ini's [Video] keys as OK writes them for `video`, in the file's
// order: label and readable value.
struct KeyLine {
    std::string key;
    std::string value;
};
std::vector<KeyLine> VideoKeyLines(const VideoValueSet& video);
