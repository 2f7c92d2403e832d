// The fixed sets of values put into the settings record: the construction
// defaults (video and audio), the base every profile starts from, and the
// fallback for an adapter no profile knows.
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

//                                     res depth rate vsync aa aniso detail dist tex light compr bump water candy
inline constexpr VideoValueSet kDefaultVideo{0, true, 0, false, 0, 0, true, 30, 0, 0, true, true, true, false};
inline constexpr VideoValueSet kProfileBase{0, true, 0, false, 0, 0, true, 30, 0, 0, true, true, true, false};
inline constexpr VideoValueSet kFallbackVideo{0,  false, 0, false, 0,     0,     false,
                                              20, 1,     2, true,  false, false, false};

//                                     on    44.1k master music voice sounds
inline constexpr AudioValueSet kDefaultAudio{true, true, 1.0f, 1.0f, 1.0f, 1.0f};
