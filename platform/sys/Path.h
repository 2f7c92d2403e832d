// Absolute paths, in the shape the system code expects of Win32.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr std::size_t MAX_PATH = 260;

// Makes `fileName` absolute against the current directory and resolves "."
// and ".." textually (the file need not exist). On success writes the path
// with its terminating zero into `buffer` and returns its length without the
// zero. When `bufferLength` is too small, writes nothing and returns the
// length needed including the zero. Returns 0 on failure (no current
// directory). `filePart`, when not null, receives the start of the last
// path component inside `buffer`.
std::uint32_t GetFullPathNameA(const char* fileName, std::uint32_t bufferLength, char* buffer, char** filePart);
