// The "size" attribute of a profile's "Memory" element against the adapter's
// video memory: '<N' covers every amount up to N plus a tenth, 'N' the amounts
// within a tenth of N either way. N is in the unit the renderer descriptor
// reports video memory in.
#pragma once

#include <cstdint>
#include <optional>

struct MemorySize {
    bool upTo;  // the '<N' form
    std::uint32_t n;
};

// The size a text (not empty) wholly is, or nothing; trailing white space
// makes it nothing too.
std::optional<MemorySize> ParseMemorySize(const char* size);

// The amounts of video memory a size covers, both ends inclusive.
struct MemoryRange {
    double lower;
    double upper;
};
MemoryRange RangeOf(const MemorySize& size);

// Whether `memory` lies within the size's range.
bool MemorySizeMatches(const MemorySize& size, std::uint64_t memory);

// True when `size` (not empty) is wholly one of the two forms and `memory`
// lies within its range.
bool MemorySizeMatches(const char* size, std::uint64_t memory);
