// Reading a data file whole, as the C run-time's buffered file functions
// would (open, length, read, close), but only what a data file can be: a
// regular file no larger than a limit. A folder, a FIFO, a device or a file
// over the limit reads as "cannot be read" rather than hanging the program or
// exhausting its memory.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <vector>

namespace sys {

// Reads the regular file at `path` into `bytes` (exactly its length, no
// terminator added). False, with `bytes` empty, when the file cannot be
// opened, is no regular file, is longer than `maxBytes` or reads short;
// `error` (when given) then says why, as a system error number: the one
// the system gave, EFBIG for a file over the limit, KindError for what is no
// regular file, EIO for a file that shrank while it was read.
bool ReadWholeFile(const char* path, std::size_t maxBytes, std::vector<char>& bytes, int* error = nullptr);

// What a file is that is no regular one, where the system has no error
// number that says so: error numbers of this layer, beyond the system's.
inline constexpr int kErrorIsFifo = 0x10001;
inline constexpr int kErrorIsDevice = 0x10002;
inline constexpr int kErrorIsSocket = 0x10003;

// The error number for a file that is not a regular one of type `mode`:
// EISDIR for a folder, else one of the three above.
int KindError(mode_t mode);
// Whether `error` is one KindError gives.
bool IsKindError(int error);

}  // namespace sys
