// The three screen modes the game offers, indexed by CConfigData::m_nResolution:
// the sizes the program asks the renderer about and the renderers offer.
#pragma once

#include <cstdint>

struct Resolution {
    std::int32_t width;
    std::int32_t height;
};

inline constexpr int kResolutionCount = 3;

inline constexpr Resolution ResolutionTable[kResolutionCount] = {
    {800, 600},
    {1024, 768},
    {1280, 1024},
};
