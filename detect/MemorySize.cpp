#include "detect/MemorySize.h"

#include "detect/ParseUnsigned.h"

std::optional<MemorySize> ParseMemorySize(const char* size)
{
    const bool upTo = size[0] == '<';
    const char* number = upTo ? size + 1 : size;
    const char* end = nullptr;
    const std::uint32_t n = StrToUL32(number, &end, 10);
    if (*end != '\0') return std::nullopt;  // trailing white space too
    return MemorySize{upTo, n};
}

MemoryRange RangeOf(const MemorySize& size)
{
    // Profiles are tuned to these exact bounds: single-precision factors,
    // double-precision products.
    const double n = static_cast<double>(size.n);
    return {size.upTo ? 0.0 : n * static_cast<double>(0.9f), n * static_cast<double>(1.1f)};
}

bool MemorySizeMatches(const MemorySize& size, std::uint64_t memory)
{
    const MemoryRange range = RangeOf(size);
    const double m = static_cast<double>(memory);
    return range.lower <= m && m <= range.upper;
}

bool MemorySizeMatches(const char* size, std::uint64_t memory)
{
    const std::optional<MemorySize> parsed = ParseMemorySize(size);
    return parsed && MemorySizeMatches(*parsed, memory);
}
