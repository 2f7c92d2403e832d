// Why OK left a settings file as it was that the start could not read: the
// words "Permission denied" or "File too large" would tell the player that
// the new settings could not be written, where the truth is that the old file
// was never read, and so is kept rather than replaced by what we know of it.
#pragma once

#include <cerrno>

// Error numbers of the settings core, beyond the system's and the layer's.
inline constexpr int kErrorKeptUnreadable = 0x10020;  // the player may not read the file
inline constexpr int kErrorKeptTooLarge = 0x10021;    // larger than any settings file

// What SaveConfig answers for a file the start refused to read with
// `readError`: the two above, else `readError` itself (a FIFO, a device: the
// reason says what the file is).
constexpr int KeptUnreadError(int readError)
{
    switch (readError) {
        case EACCES:
        case EPERM: return kErrorKeptUnreadable;
        case EFBIG: return kErrorKeptTooLarge;
        default: return readError;
    }
}
