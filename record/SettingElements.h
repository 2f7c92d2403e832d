// The setting elements of a profile (or of one of its "Memory" elements), in
// the order they are applied, and how each one reaches the video settings.
#pragma once

#include <cstdint>
#include <span>

#include "record/ValueSets.h"

enum class ReadAs {
    ScreenMode,  // a number mapped to a ResolutionTable index, into `resolution`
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
    ReadAs readAs;
    bool VideoValueSet::*flag = nullptr;             // Presence, Boolean
    bool presentValue = false;                       // Presence
    std::uint32_t VideoValueSet::*number = nullptr;  // Number
    Limit limit = Limit::None;                       // Number
    std::uint32_t fixedLimit = 0;                    // Number with a fixed limit
};

// All thirteen, in the order they are applied. "Antialiasing" must follow
// "16bit", whose colour depth decides its limit.
// clang-format off
inline constexpr SettingElement kSettingElements[] = {
    {.name = "Resolution",         .readAs = ReadAs::ScreenMode},
    {.name = "16bit",              .readAs = ReadAs::Presence, .flag = &VideoValueSet::depth32,            .presentValue = false},
    {.name = "VSync",              .readAs = ReadAs::Presence, .flag = &VideoValueSet::vsync,              .presentValue = true},
    {.name = "Antialiasing",       .readAs = ReadAs::Number,   .number = &VideoValueSet::antialias,        .limit = Limit::MaxAntialias},
    {.name = "DetailedObjects",    .readAs = ReadAs::Boolean,  .flag = &VideoValueSet::detailedObjects},
    {.name = "DODistance",         .readAs = ReadAs::Number,   .number = &VideoValueSet::doDrawDist,       .limit = Limit::Fixed, .fixedLimit = 50},
    {.name = "TextureQuality",     .readAs = ReadAs::Number,   .number = &VideoValueSet::textureQuality,   .limit = Limit::Fixed, .fixedLimit = 1},
    {.name = "TexAnisotropy",      .readAs = ReadAs::Number,   .number = &VideoValueSet::texAnisotropy,    .limit = Limit::MaxAnisotropy},
    {.name = "LightmapQuality",    .readAs = ReadAs::Number,   .number = &VideoValueSet::lightmapQuality,  .limit = Limit::Fixed, .fixedLimit = 2},
    {.name = "TextureCompression", .readAs = ReadAs::Boolean,  .flag = &VideoValueSet::textureCompression},
    {.name = "BumpMapping",        .readAs = ReadAs::Boolean,  .flag = &VideoValueSet::bumpMapping},
    {.name = "WaterReflections",   .readAs = ReadAs::Boolean,  .flag = &VideoValueSet::waterReflections},
    {.name = "EyeCandy",           .readAs = ReadAs::Boolean,  .flag = &VideoValueSet::eyeCandy},
};
// clang-format on
static_assert(std::size(kSettingElements) == 13);

constexpr std::span<const SettingElement> SettingElements()
{
    return kSettingElements;
}

// The ResolutionTable index a "Resolution" number stands for.
constexpr std::int32_t ScreenModeOf(std::int32_t value)
{
    return value == 0 ? 0 : value == 1 ? 1 : 2;
}
