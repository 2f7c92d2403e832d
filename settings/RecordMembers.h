// The record's fields (record/RecordFields.h) bound to the members of
// CConfigData that hold them, one pair a field in the record's order: what
// SetVideo, SetAudio, VideoOf and AudioOf are made of.
#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>

#include "record/RecordFields.h"
#include "settings/ConfigData.h"

template <typename Set, typename T>
struct RecordMember {
    T CConfigData::*member;
    T Set::*value;
};

// clang-format off
inline constexpr std::tuple kVideoMembers{
    RecordMember{&CConfigData::m_nResolution,         &VideoValueSet::resolution},
    RecordMember{&CConfigData::m_bDepth32,            &VideoValueSet::depth32},
    RecordMember{&CConfigData::m_nRefreshRate,        &VideoValueSet::refreshRate},
    RecordMember{&CConfigData::m_bVSync,              &VideoValueSet::vsync},
    RecordMember{&CConfigData::m_nAntialias,          &VideoValueSet::antialias},
    RecordMember{&CConfigData::m_nTexAnisotropy,      &VideoValueSet::texAnisotropy},
    RecordMember{&CConfigData::m_bDetailedObjects,    &VideoValueSet::detailedObjects},
    RecordMember{&CConfigData::m_nDODrawDist,         &VideoValueSet::doDrawDist},
    RecordMember{&CConfigData::m_nTextureQuality,     &VideoValueSet::textureQuality},
    RecordMember{&CConfigData::m_nLightmapQuality,    &VideoValueSet::lightmapQuality},
    RecordMember{&CConfigData::m_bTextureCompression, &VideoValueSet::textureCompression},
    RecordMember{&CConfigData::m_bBumpMapping,        &VideoValueSet::bumpMapping},
    RecordMember{&CConfigData::m_bWaterReflections,   &VideoValueSet::waterReflections},
    RecordMember{&CConfigData::m_bEyeCandy,           &VideoValueSet::eyeCandy},
};

inline constexpr std::tuple kAudioMembers{
    RecordMember{&CConfigData::m_bAudioEnabled,       &AudioValueSet::enabled},
    RecordMember{&CConfigData::m_bHighSampleRate,     &AudioValueSet::highSampleRate},
    RecordMember{&CConfigData::m_fMasterVolume,       &AudioValueSet::masterVolume},
    RecordMember{&CConfigData::m_fMusicVolume,        &AudioValueSet::musicVolume},
    RecordMember{&CConfigData::m_fVoiceVolume,        &AudioValueSet::voiceVolume},
    RecordMember{&CConfigData::m_fSoundsVolume,       &AudioValueSet::soundsVolume},
};
// clang-format on

// The record's fields as value sets.
VideoValueSet VideoOf(const CConfigData& config);
AudioValueSet AudioOf(const CConfigData& config);

namespace record_members {

// Whether the pairs name, in the same places, the members the rows of
// `fields` name, and each of CConfigData's members once.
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
                    return pair.value == row.value;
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
              "a member of CConfigData for each video row");
static_assert(record_members::BindTheRows(kAudioMembers, kAudioFields),
              "a member of CConfigData for each audio row");
