// A volume (0.0 silent to 1.0 full) on a trackbar of eleven positions, one
// per tenth of the range, and the volume OK stores from it.
#pragma once

#include <cmath>
#include <cstdint>

// The position that shows `volume`: tenths of it, rounded to the nearest
// whole number and taken as a signed 16-bit value; the trackbar then pulls
// it to 0..10. So a hand-edited 3276.8 (32768 tenths) reads as -32768 and
// shows as silence, and 6553.7 (65537 tenths) as 1, as the game's own
// reading of the number gives them.
//
// The tenths are counted in single precision, the volume's own type, where
// every volume the player can type with two decimals and a 5 at the end
// (0.05, 0.15, ... 0.95) comes out exactly halfway; such a volume rounds
// away from zero, so 0.05 shows as 1 and 0.35 as 4, as the typed number reads.
//
// A volume whose tenths round to no 32-bit whole number (a NaN, an
// infinity, beyond 2^31 tenths either way) has no 16 low bits to take: it
// shows as silence, position 0, which is also what a processor's own
// conversion of such a value gives (0x80000000, whose low 16 bits are 0),
// and never plays louder than the player asked.
inline short VolumeToPosition(float volume)
{
    const float tenths = std::round(volume * 10.0f);
    if (!(tenths >= -2147483648.0f && tenths < 2147483648.0f)) {
        return 0;
    }
    return static_cast<std::int16_t>(static_cast<std::int32_t>(tenths));
}

// The volume a position stands for, in single precision: position × 0.1f.
// Every position 0..10 shows as itself again through VolumeToPosition.
inline float PositionToVolume(int position)
{
    return static_cast<float>(position) * 0.1f;
}

// The volume OK stores from a trackbar that showed `read` at `shownPosition`
// and now stands at `position`. Eleven positions cannot hold every volume
// (0.25 shows at 3): a trackbar the player left where it was shown keeps the
// volume it was read with, so OK changes nothing the player did not touch. A
// moved trackbar stores its position's volume, and so does one read off the
// scale (above full, below silence, a NaN), whose position is the nearest
// volume the game takes.
inline float StoredVolume(float read, int shownPosition, int position)
{
    if (position == shownPosition && read >= 0.0f && read <= 1.0f) {
        return read;
    }
    return PositionToVolume(position);
}
