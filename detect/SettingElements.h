// The setting elements of a profile (or of one of its "Memory" elements), in
// the order they are applied, and how each one reaches the settings record.
#pragma once

#include <cstdint>
#include <span>

#include "settings/ConfigData.h"

enum class ReadAs {
    ScreenMode,  // a number mapped to a ResolutionTable index
    Presence,    // only the element's existence counts
    Number,      // base 10, then capped by the limit
    Boolean,
};

// Where a number's cap comes from.
enum class Limit {
    None,
    Fixed,          // `fixedLimit`
    MaxAntialias,   // the renderer's, at the colour depth chosen so far
    MaxAnisotropy,  // the renderer's
};

struct SettingElement {
    const char* name;
    const char* field;  // the settings record member it writes, by name
    ReadAs readAs;
    bool CConfigData::*flag = nullptr;             // Presence, Boolean
    bool presentValue = false;                     // Presence
    std::uint32_t CConfigData::*number = nullptr;  // Number
    Limit limit = Limit::None;                     // Number
    std::uint32_t fixedLimit = 0;                  // Number with a fixed limit
};

// All thirteen, in the order they are applied.
std::span<const SettingElement> SettingElements();

// The ResolutionTable index a "Resolution" number stands for.
constexpr std::int32_t ScreenModeOf(std::int32_t value)
{
    return value == 0 ? 0 : value == 1 ? 1 : 2;
}
