// The fixed sets of values put into the settings record: the construction
// defaults (video and audio), which are also the base every profile starts
// from, and the fallback for an adapter no profile knows.
#pragma once

#include <cstdint>

struct VideoValueSet {
    std::int32_t resolution;
    bool depth32;
    std::int32_t refreshRate;
    bool vsync;
    std::uint32_t antialias;
    std::uint32_t texAnisotropy;
    bool detailedObjects;
    std::uint32_t doDrawDist;
    std::uint32_t textureQuality;
    std::uint32_t lightmapQuality;
    bool textureCompression;
    bool bumpMapping;
    bool waterReflections;
    bool eyeCandy;

    bool operator==(const VideoValueSet&) const = default;
};

struct AudioValueSet {
    bool enabled;
    bool highSampleRate;
    float masterVolume;
    float musicVolume;
    float voiceVolume;
    float soundsVolume;

    bool operator==(const AudioValueSet&) const = default;
};

// Written field by field, so that a value cannot land in its neighbour's
// place, and one row a set, so that the sets read side by side.
// clang-format off
inline constexpr VideoValueSet kDefaultVideo {.resolution = 0, .depth32 = true,  .refreshRate = 0, .vsync = false, .antialias = 0, .texAnisotropy = 0, .detailedObjects = true,  .doDrawDist = 30, .textureQuality = 0, .lightmapQuality = 0, .textureCompression = true, .bumpMapping = true,  .waterReflections = true,  .eyeCandy = false};
inline constexpr VideoValueSet kFallbackVideo{.resolution = 0, .depth32 = false, .refreshRate = 0, .vsync = false, .antialias = 0, .texAnisotropy = 0, .detailedObjects = false, .doDrawDist = 20, .textureQuality = 1, .lightmapQuality = 2, .textureCompression = true, .bumpMapping = false, .waterReflections = false, .eyeCandy = false};

inline constexpr AudioValueSet kDefaultAudio{.enabled = true, .highSampleRate = true, .masterVolume = 1.0f, .musicVolume = 1.0f, .voiceVolume = 1.0f, .soundsVolume = 1.0f};
// clang-format on

// A profile starts from the construction defaults, then sets what it names.
inline constexpr const VideoValueSet& kProfileBase = kDefaultVideo;
