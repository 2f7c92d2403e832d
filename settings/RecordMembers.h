// The record's fields (record/RecordFields.h) bound to the members of
// CConfigData that hold them, one pair a field in the record's order: what
// SetVideo, SetAudio, VideoOf and AudioOf are made of.
#pragma once

#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "record/RecordFields.h"
#include "settings/ConfigData.h"

template <typename Set, typename T>
struct RecordMember {
    T CConfigData::*member;
    T Set::*value;
    const char* memberName;  // as the member is spelt, to hold the row's JSON key to it
};

// A pair from the member's own name, so that the name it carries cannot
// differ from the member it binds.
#define RECORD_MEMBER(member, value)          \
    RecordMember                              \
    {                                         \
        &CConfigData::member, &value, #member \
    }

// clang-format off
inline constexpr std::tuple kVideoMembers{
    RECORD_MEMBER(m_nResolution,         VideoValueSet::resolution),
    RECORD_MEMBER(m_bDepth32,            VideoValueSet::depth32),
    RECORD_MEMBER(m_nRefreshRate,        VideoValueSet::refreshRate),
    RECORD_MEMBER(m_bVSync,              VideoValueSet::vsync),
    RECORD_MEMBER(m_nAntialias,          VideoValueSet::antialias),
    RECORD_MEMBER(m_nTexAnisotropy,      VideoValueSet::texAnisotropy),
    RECORD_MEMBER(m_bDetailedObjects,    VideoValueSet::detailedObjects),
    RECORD_MEMBER(m_nDODrawDist,         VideoValueSet::doDrawDist),
    RECORD_MEMBER(m_nTextureQuality,     VideoValueSet::textureQuality),
    RECORD_MEMBER(m_nLightmapQuality,    VideoValueSet::lightmapQuality),
    RECORD_MEMBER(m_bTextureCompression, VideoValueSet::textureCompression),
    RECORD_MEMBER(m_bBumpMapping,        VideoValueSet::bumpMapping),
    RECORD_MEMBER(m_bWaterReflections,   VideoValueSet::waterReflections),
    RECORD_MEMBER(m_bEyeCandy,           VideoValueSet::eyeCandy),
};

inline constexpr std::tuple kAudioMembers{
    RECORD_MEMBER(m_bAudioEnabled,       AudioValueSet::enabled),
    RECORD_MEMBER(m_bHighSampleRate,     AudioValueSet::highSampleRate),
    RECORD_MEMBER(m_fMasterVolume,       AudioValueSet::masterVolume),
    RECORD_MEMBER(m_fMusicVolume,        AudioValueSet::musicVolume),
    RECORD_MEMBER(m_fVoiceVolume,        AudioValueSet::voiceVolume),
    RECORD_MEMBER(m_fSoundsVolume,       AudioValueSet::soundsVolume),
};
// clang-format on

#undef RECORD_MEMBER

// The record's fields as value sets.
VideoValueSet VideoOf(const CConfigData& config);
AudioValueSet AudioOf(const CConfigData& config);

namespace record_members {

// Whether the pairs name, in the same places, the members the rows of
// `fields` name, under the rows' JSON keys, and each of CConfigData's
// members once.
template <typename Members, typename Fields>
constexpr bool BindTheRows(const Members& members, const Fields& fields)
{
    if constexpr (std::tuple_size_v<Members> != std::tuple_size_v<Fields>) {
        return false;
    } else {
        return [&]<std::size_t... I>(std::index_sequence<I...>)
        {
            auto same = [&](const auto& pair, const auto& row) {
                if constexpr (std::is_same_v<decltype(pair.value), decltype(row.value)>)
                    return pair.value == row.value && std::string_view(pair.memberName) == row.jsonKey;
                else
                    return false;
            };
            auto once = [&](const auto& pair) {
                int rows = 0;
                auto count = [&](const auto& other) {
                    if constexpr (std::is_same_v<decltype(pair.member), decltype(other.member)>)
                        rows += other.member == pair.member;
                };
                std::apply([&](const auto&... o) { (count(o), ...); }, members);
                return rows == 1;
            };
            return ((same(std::get<I>(members), std::get<I>(fields)) && once(std::get<I>(members))) && ...);
        }
        (std::make_index_sequence<std::tuple_size_v<Fields>>());
    }
}

}  // namespace record_members

static_assert(record_members::BindTheRows(kVideoMembers, kVideoFields),
              "a member of CConfigData for each video row, named as the row's JSON key");
static_assert(record_members::BindTheRows(kAudioMembers, kAudioFields),
              "a member of CConfigData for each audio row, named as the row's JSON key");
