// The fields of the video record, one row each, in the record's own order:
// the member of CConfigData that holds the field, the member of a video
// value set, the member's name as the record is shown, the "Video" key of
// config.ini that stores it with that key's place in the order SaveConfig
// writes the keys, and the place of its setting element among a profile's
// (SettingElements(), the order detection applies them in). The three orders
// differ, so the table carries the two that are not its own.
//
// Made from it: SetVideo, VideoOf and every listing of the record by name.
// Checked against it here: that it holds every member of a value set once,
// and that the setting elements write the fields that name a place among
// them. The settings file's keys and their order are held to it by the tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>

#include "detect/SettingElements.h"
#include "settings/ConfigData.h"
#include "settings/ValueSets.h"

template <typename T>
struct VideoField {
    T CConfigData::*member;
    T VideoValueSet::*value;
    const char* name;  // the member's name
    // The screen mode is stored as its size, "XRes" and "YRes" after it;
    // detailed objects are folded into "DODrawDist" (0 = off), which both
    // fields name.
    const char* key;
    int keyOrder;      // from 1
    int elementOrder;  // from 1; 0: no setting element writes the field
};

// clang-format off
inline constexpr std::tuple kVideoFields{
    //         CConfigData's member                 the value set's member              name                     config.ini key           places: file, profile
    VideoField{&CConfigData::m_nResolution,         &VideoValueSet::resolution,         "m_nResolution",         "XRes",                  1,   1},
    VideoField{&CConfigData::m_bDepth32,            &VideoValueSet::depth32,            "m_bDepth32",            "Depth32",               2,   2},
    VideoField{&CConfigData::m_nRefreshRate,        &VideoValueSet::refreshRate,        "m_nRefreshRate",        "RefreshRate",           4,   0},
    VideoField{&CConfigData::m_bVSync,              &VideoValueSet::vsync,              "m_bVSync",              "VSync",                 3,   3},
    VideoField{&CConfigData::m_nAntialias,          &VideoValueSet::antialias,          "m_nAntialias",          "Antialias",             5,   4},
    VideoField{&CConfigData::m_nTexAnisotropy,      &VideoValueSet::texAnisotropy,      "m_nTexAnisotropy",      "TexAnisotropy",         6,   8},
    VideoField{&CConfigData::m_bDetailedObjects,    &VideoValueSet::detailedObjects,    "m_bDetailedObjects",    "DODrawDist",           11,   5},
    VideoField{&CConfigData::m_nDODrawDist,         &VideoValueSet::doDrawDist,         "m_nDODrawDist",         "DODrawDist",           11,   6},
    VideoField{&CConfigData::m_nTextureQuality,     &VideoValueSet::textureQuality,     "m_nTextureQuality",     "TextureQuality",        8,   7},
    VideoField{&CConfigData::m_nLightmapQuality,    &VideoValueSet::lightmapQuality,    "m_nLightmapQuality",    "LightmapQuality",       7,   9},
    VideoField{&CConfigData::m_bTextureCompression, &VideoValueSet::textureCompression, "m_bTextureCompression", "NoCompressedTextures", 10,  10},
    VideoField{&CConfigData::m_bBumpMapping,        &VideoValueSet::bumpMapping,        "m_bBumpMapping",        "NoBumpmapping",         9,  11},
    VideoField{&CConfigData::m_bWaterReflections,   &VideoValueSet::waterReflections,   "m_bWaterReflections",   "WaterReflections",     12,  12},
    VideoField{&CConfigData::m_bEyeCandy,           &VideoValueSet::eyeCandy,           "m_bEyeCandy",           "EyeCandy",             13,  13},
};
// clang-format on

// Calls `visit` with each row in turn, in the record's order.
template <typename Visit>
constexpr void ForEachVideoField(Visit&& visit)
{
    std::apply([&](const auto&... field) { (visit(field), ...); }, kVideoFields);
}

// The record's video fields as a value set.
VideoValueSet VideoOf(const CConfigData& config);

namespace video_fields {

// Stands for any one member of an aggregate, to count how many it takes.
struct AnyMember {
    template <typename T>
    constexpr operator T() const
    {
        return T{};
    }
};

template <typename Aggregate, typename... Members>
constexpr std::size_t MemberCount()
{
    if constexpr (requires { Aggregate{Members{}..., AnyMember{}}; })
        return MemberCount<Aggregate, Members..., AnyMember>();
    else
        return sizeof...(Members);
}

// How many rows name the same members as `field`: one, its own, when the
// table holds each member once.
template <typename T>
constexpr int RowsLike(const VideoField<T>& field)
{
    int rows = 0;
    ForEachVideoField([&]<typename U>(const VideoField<U>& other) {
        if constexpr (std::is_same_v<T, U>) rows += other.value == field.value || other.member == field.member;
    });
    return rows;
}

// Whether the setting element the row names writes the row's field.
template <typename T>
constexpr bool ElementWrites(const VideoField<T>& field)
{
    if (field.elementOrder == 0) return true;
    const SettingElement& element = kSettingElements[field.elementOrder - 1];
    if constexpr (std::is_same_v<T, bool>)
        return element.flag == field.value;
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return element.number == field.value;
    else
        return element.readAs == ReadAs::ScreenMode && field.value == &VideoValueSet::resolution;
}

constexpr bool EachRowItsOwn()
{
    bool own = true;
    ForEachVideoField([&](const auto& field) { own = own && RowsLike(field) == 1; });
    return own;
}

constexpr bool ElementsMatchRows()
{
    bool match = true;
    std::size_t withElement = 0;
    ForEachVideoField([&](const auto& field) {
        match = match && ElementWrites(field);
        withElement += field.elementOrder != 0;
    });
    return match && withElement == std::size(kSettingElements);
}

}  // namespace video_fields

static_assert(std::tuple_size_v<decltype(kVideoFields)> == video_fields::MemberCount<VideoValueSet>(),
              "a row for every member of VideoValueSet");
static_assert(video_fields::EachRowItsOwn(), "no member in two rows");
static_assert(video_fields::ElementsMatchRows(), "each setting element writes the field whose row names it");
