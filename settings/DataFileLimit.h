// The one limit on what the program reads of its data files.
#pragma once

#include <cstddef>

// The largest data file (settings or profile database) that is read: far
// above any real one, yet small enough that a file mistaken for one cannot
// exhaust the machine's memory. It also keeps lengths within the 32 bits the
// engine takes.
inline constexpr std::size_t kMaxDataFileBytes = std::size_t{256} << 20;
