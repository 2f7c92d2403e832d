// An open file's bytes, all of them: written through short writes and
// interrupted calls, and read back from its start, whatever its offset.
#pragma once

#include <cstddef>
#include <string>

namespace sys {

// Writes `size` bytes at the file offset of `fd`; false when not all of
// them could be written (errno says why where the system refused a write).
bool WriteAll(int fd, const char* data, std::size_t size);

// Reads the file `fd` whole, from its start, into `text`; false when it
// could not (errno says why where the system refused a read).
bool ReadAll(int fd, std::string& text);

}  // namespace sys
