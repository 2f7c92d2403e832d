// A volume (0.0 silent to 1.0 full) on a trackbar of eleven positions, one
// per tenth of the range.
#pragma once

#include <algorithm>
#include <cmath>

// The position that shows `volume`: tenths of it, rounded to the nearest
// whole number as a signed 16-bit value; the trackbar then pulls it to 0..10.
//
// The tenths are counted in single precision, the volume's own type, where
// every volume the player can type with two decimals and a 5 at the end
// (0.05, 0.15, ... 0.95) comes out exactly halfway; such a volume rounds
// away from zero, so 0.05 shows as 1 and 0.35 as 4, as the typed number reads.
//
// A hand-edited or corrupt record may hold anything: a value beyond the
// 16-bit range is held at its end rather than wrapped (3276.8 must not
// come out as -32768, the silent end), an infinity likewise, and a NaN,
// which has no place on the scale, shows as silence.
inline short VolumeToPosition(float volume)
{
    const float tenths = volume * 10.0f;
    if (std::isnan(tenths)) {
        return 0;
    }
    return static_cast<short>(std::lround(std::clamp(tenths, -32768.0f, 32767.0f)));
}

// The volume a position stands for, in single precision: position × 0.1f.
// Every position 0..10 shows as itself again through VolumeToPosition.
inline float PositionToVolume(int position)
{
    return static_cast<float>(position) * 0.1f;
}
