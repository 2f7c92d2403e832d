// Reading a data file whole, as the C run-time's buffered file functions
// would (open, length, read, close), and a small file of the system's (a
// sysfs attribute, a driver's manifest) to its end; but only what such a
// file can be: a regular file no larger than a limit. A folder, a FIFO, a
// device or a file over the limit reads as "cannot be read" rather than
// hanging the program or exhausting its memory. The program and its
// renderers take every file they read whole through here.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace base {

// Reads the regular file at `path` into `bytes` (exactly its length, no
// terminator added). False, with `bytes` empty, when the file cannot be
// opened, is no regular file, is longer than `maxBytes` or reads short;
// `error` (when given) then says why, as a system error number: the one
// the system gave, EFBIG for a file over the limit, KindError for what is no
// regular file, EIO for a file that shrank while it was read.
bool ReadWholeFile(const char* path, std::size_t maxBytes, std::vector<char>& bytes, int* error = nullptr);

// Far above what a kernel attribute holds (one page: 4 KiB, 64 KiB at the
// largest pages Linux uses), a device's capability list or a driver's
// manifest.
inline constexpr std::size_t kMaxSmallFileBytes = 64 * 1024;

// Reads a small file whole: a sysfs attribute, an input device's
// capabilities, a driver's manifest. Only a regular file (every sysfs
// attribute is one), opened without waiting, read to its end and never past
// `maxBytes`: the length it tells is not trusted, as a sysfs attribute tells
// 4096 whatever it holds. Nothing when the file cannot be opened, is no
// regular file, fails a read or holds more than `maxBytes`.
std::optional<std::string> ReadSmallFile(const char* path, std::size_t maxBytes = kMaxSmallFileBytes);

// Whether `path` is a regular file of at most `maxBytes` that may be read,
// asked without waiting: for a file a library opens and reads itself.
bool IsReadableFile(const char* path, std::size_t maxBytes);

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

}  // namespace base
