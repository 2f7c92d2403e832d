// The "size" attribute of a profile's "Memory" element against the adapter's
// video memory: '<N' covers every amount up to N plus a tenth, 'N' the amounts
// within a tenth of N either way. N is in the unit the renderer descriptor
// reports video memory in.
#pragma once

#include <cstdint>

// True when `size` (not empty) is wholly one of the two forms and `memory`
// lies within its range.
bool MemorySizeMatches(const char* size, std::uint64_t memory);
