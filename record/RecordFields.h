// Every field of the settings record, video and audio, one row each, in the
// record's own order: the member of a value set that holds it, the key the
// profile tool's JSON gives it (the name of CConfigData's member that holds
// the field; settings/RecordMembers.h holds each key to the member it
// binds), the config.ini section and key that store it with that key's
// place in the order the settings file is written, how the file's text
// converts to the field, the label a person reads it under, how its values
// read, and why the Video page changes it as it opens.
// The setting element that sets a video field is found from the element
// table (record/SettingElements.h), which names the same members.
//
// Made from it: loading and saving the settings file, SetVideo, SetAudio,
// VideoOf, AudioOf (settings/RecordMembers.h binds the rows to CConfigData's
// members), and the profile tool's listings of the record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>

#include "record/SettingElements.h"
#include "record/ValueSets.h"

inline constexpr const char* kVideoSection = "Video";
inline constexpr const char* kAudioSection = "Audio";

// How a field's value is written to the settings file and read from it.
enum class Stored {
    Bool,            // 1 or 0
    Int,             // a signed number
    UnsignedAsInt,   // written as a signed number; read so, a -1 becomes 4294967295
    InvertedBool,    // a "No..." key: 1 when the field is false
    InvertedFlag,    // as InvertedBool, as an unsigned number; anything but 1 reads as true
    ScreenMode,      // the mode's width and height under the key and "YRes"; a size no
                     // mode has leaves the field as it was
    DrawDistance,    // the distance, 0 when detailed objects are off; a 0 read turns them
                     // off and brings the distance back at kDrawDistWhenOff
    InDrawDistance,  // no key of its own: written and read with the distance
    SampleRate,      // kHighSampleRate when true, else kLowSampleRate; reads true exactly
                     // at kHighSampleRate
    Float,
};

inline constexpr std::uint32_t kHighSampleRate = 44100;
inline constexpr std::uint32_t kLowSampleRate = 22050;
// Detailed objects switched off in the file come back at this distance.
inline constexpr std::uint32_t kDrawDistWhenOff = 20;

// How a value of the field reads to a person, in the profile tool's texts.
enum class Shown {
    OnOff,           // "1 (on)", "0 (off)"
    ScreenMode,      // "1024x768 (mode 1)"
    Depth,           // "1 (32 bits)"
    Rate,            // "75 Hz", "0 (default)"
    AntialiasLevel,  // "2 (4X)", "0 (off)"
    OffOrNumber,     // "0 (off)", "8"
    Number,
    TextureQuality,   // "0 (high)", "1 (low)"
    LightmapQuality,  // "0 (high)", "1 (medium)", "2 (low)"
    Inverted,         // a "No..." key: "0 (`meaning` on)", "1 (`meaning` off)"
    FoldedFlag,       // "on", "off (0 is written)"
};

template <typename Set, typename T>
struct RecordField {
    T Set::*value;
    const char* jsonKey;  // the profile tool's; the name of CConfigData's member
    const char* key;
    int keyOrder;  // from 1, within the section
    Stored stored;
    const char* label;  // the key, or the keys, a person reads the field under
    Shown shown;
    const char* meaning;  // what the field switches, for Inverted; else ""
    // Why the Video page changes the field as it opens; "" when it never does.
    const char* pageReason;
};

template <typename T>
using VideoField = RecordField<VideoValueSet, T>;
template <typename T>
using AudioField = RecordField<AudioValueSet, T>;

// clang-format off
inline constexpr std::tuple kVideoFields{
    //          the value set's member              JSON key                 config.ini key          place stored as               label                            shown as                 meaning
    VideoField{&VideoValueSet::resolution,         "m_nResolution",         "XRes",                  1, Stored::ScreenMode,     "XRes, YRes",                    Shown::ScreenMode,      "",
               "the adapter has no such mode; the page selects the first mode it offers"},
    VideoField{&VideoValueSet::depth32,            "m_bDepth32",            "Depth32",               2, Stored::Bool,           "Depth32",                       Shown::Depth,           "",
               "the mode has no refresh rate at that depth; the page checks the other depth"},
    VideoField{&VideoValueSet::refreshRate,        "m_nRefreshRate",        "RefreshRate",           4, Stored::Int,            "RefreshRate",                   Shown::Rate,            "",
               "the mode offers no such rate at that depth; the page selects the default entry"},
    VideoField{&VideoValueSet::vsync,              "m_bVSync",              "VSync",                 3, Stored::Bool,           "VSync",                         Shown::OnOff,           "", ""},
    VideoField{&VideoValueSet::antialias,          "m_nAntialias",          "Antialias",             5, Stored::UnsignedAsInt,  "Antialias",                     Shown::AntialiasLevel,  "",
               "above the greatest level the adapter offers at that depth"},
    VideoField{&VideoValueSet::texAnisotropy,      "m_nTexAnisotropy",      "TexAnisotropy",         6, Stored::UnsignedAsInt,  "TexAnisotropy",                 Shown::OffOrNumber,     "", ""},
    VideoField{&VideoValueSet::detailedObjects,    "m_bDetailedObjects",    "DODrawDist",           11, Stored::InDrawDistance, "DODrawDist (detailed objects)", Shown::FoldedFlag,      "",
               "a distance of 0 draws no detailed objects"},
    VideoField{&VideoValueSet::doDrawDist,         "m_nDODrawDist",         "DODrawDist",           11, Stored::DrawDistance,   "DODrawDist",                    Shown::Number,          "", ""},
    VideoField{&VideoValueSet::textureQuality,     "m_nTextureQuality",     "TextureQuality",        8, Stored::UnsignedAsInt,  "TextureQuality",                Shown::TextureQuality,  "",
               "past the lowest quality; the page shows and stores high"},
    VideoField{&VideoValueSet::lightmapQuality,    "m_nLightmapQuality",    "LightmapQuality",       7, Stored::UnsignedAsInt,  "LightmapQuality",               Shown::LightmapQuality, "",
               "past the lowest quality; the page shows and stores high"},
    VideoField{&VideoValueSet::textureCompression, "m_bTextureCompression", "NoCompressedTextures", 10, Stored::InvertedFlag,   "NoCompressedTextures",          Shown::Inverted,        "compressed textures", ""},
    VideoField{&VideoValueSet::bumpMapping,        "m_bBumpMapping",        "NoBumpmapping",         9, Stored::InvertedBool,   "NoBumpmapping",                 Shown::Inverted,        "bump mapping", ""},
    VideoField{&VideoValueSet::waterReflections,   "m_bWaterReflections",   "WaterReflections",     12, Stored::Bool,           "WaterReflections",              Shown::OnOff,           "",
               "the adapter draws no water reflections; the page unchecks the box"},
    VideoField{&VideoValueSet::eyeCandy,           "m_bEyeCandy",           "EyeCandy",             13, Stored::Bool,           "EyeCandy",                      Shown::OnOff,           "", ""},
};

inline constexpr std::tuple kAudioFields{
    AudioField{&AudioValueSet::enabled,            "m_bAudioEnabled",       "Enabled",               1, Stored::Bool,           "Enabled",                       Shown::OnOff,           "", ""},
    AudioField{&AudioValueSet::highSampleRate,     "m_bHighSampleRate",     "SampleRate",            2, Stored::SampleRate,     "SampleRate",                    Shown::OnOff,           "", ""},
    AudioField{&AudioValueSet::masterVolume,       "m_fMasterVolume",       "MasterVolume",          3, Stored::Float,          "MasterVolume",                  Shown::Number,          "", ""},
    AudioField{&AudioValueSet::musicVolume,        "m_fMusicVolume",        "MusicVolume",           4, Stored::Float,          "MusicVolume",                   Shown::Number,          "", ""},
    AudioField{&AudioValueSet::voiceVolume,        "m_fVoiceVolume",        "VoiceVolume",           5, Stored::Float,          "VoiceVolume",                   Shown::Number,          "", ""},
    AudioField{&AudioValueSet::soundsVolume,       "m_fSoundsVolume",       "SoundsVolume",          6, Stored::Float,          "SoundsVolume",                  Shown::Number,          "", ""},
};
// clang-format on

// Calls `visit` with each row in turn, in the record's order.
template <typename Visit>
constexpr void ForEachVideoField(Visit&& visit)
{
    std::apply([&](const auto&... field) { (visit(field), ...); }, kVideoFields);
}
template <typename Visit>
constexpr void ForEachAudioField(Visit&& visit)
{
    std::apply([&](const auto&... field) { (visit(field), ...); }, kAudioFields);
}

// Calls `visit` with each row of `fields` in the order the settings file
// holds their keys (two rows under one key in the record's order).
template <typename Fields, typename Visit>
constexpr void ForEachInFileOrder(const Fields& fields, Visit&& visit)
{
    constexpr int rows = static_cast<int>(std::tuple_size_v<Fields>);
    for (int place = 1; place <= rows; ++place)
        std::apply([&](const auto&... field) { ((field.keyOrder == place ? visit(field) : void()), ...); },
                   fields);
}

// Calls `visit` with each row of `fields` in the order LoadConfig reads
// their keys: the file's order, except that the draw distance, whose read
// also sets the detailed-objects switch, is read last in its section.
template <typename Fields, typename Visit>
constexpr void ForEachInReadOrder(const Fields& fields, Visit&& visit)
{
    auto readLast = [](const auto& field) {
        return field.stored == Stored::DrawDistance || field.stored == Stored::InDrawDistance;
    };
    ForEachInFileOrder(fields, [&](const auto& field) {
        if (!readLast(field)) visit(field);
    });
    ForEachInFileOrder(fields, [&](const auto& field) {
        if (readLast(field)) visit(field);
    });
}

// The place among kSettingElements of the element that sets the video
// field; -1 when none does.
template <typename T>
constexpr int SettingElementIndex(const VideoField<T>& field)
{
    for (std::size_t i = 0; i < std::size(kSettingElements); ++i) {
        const SettingElement& element = kSettingElements[i];
        if constexpr (std::is_same_v<T, bool>) {
            if (element.flag == field.value) return static_cast<int>(i);
        } else if constexpr (std::is_same_v<T, std::uint32_t>) {
            if (element.number == field.value) return static_cast<int>(i);
        } else {
            if (element.readAs == ReadAs::ScreenMode && field.value == &VideoValueSet::resolution)
                return static_cast<int>(i);
        }
    }
    return -1;
}

// The setting element that sets the video field, or none.
template <typename T>
const SettingElement* SettingElementOf(const VideoField<T>& field)
{
    const int index = SettingElementIndex(field);
    return index < 0 ? nullptr : &kSettingElements[index];
}

namespace record_fields {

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

// Whether every row names a member of its own and every element's member
// has a row.
template <typename Fields>
constexpr bool EachRowItsOwn(const Fields& fields)
{
    bool own = true;
    std::apply(
        [&](const auto&... field) {
            auto rowsLike = [&]<typename S, typename T>(const RecordField<S, T>& one) {
                int rows = 0;
                auto count = [&]<typename U>(const RecordField<S, U>& other) {
                    if constexpr (std::is_same_v<T, U>) rows += other.value == one.value;
                };
                std::apply([&](const auto&... o) { (count(o), ...); }, fields);
                return rows;
            };
            ((own = own && rowsLike(field) == 1), ...);
        },
        fields);
    return own;
}

constexpr bool EveryElementHasARow()
{
    std::size_t withElement = 0;
    ForEachVideoField([&](const auto& field) { withElement += SettingElementIndex(field) >= 0; });
    return withElement == std::size(kSettingElements);
}

}  // namespace record_fields

static_assert(std::tuple_size_v<decltype(kVideoFields)> == record_fields::MemberCount<VideoValueSet>(),
              "a row for every member of VideoValueSet");
static_assert(std::tuple_size_v<decltype(kAudioFields)> == record_fields::MemberCount<AudioValueSet>(),
              "a row for every member of AudioValueSet");
static_assert(record_fields::EachRowItsOwn(kVideoFields) && record_fields::EachRowItsOwn(kAudioFields),
              "no member in two rows");
static_assert(record_fields::EveryElementHasARow(), "each setting element writes a field of the record");
