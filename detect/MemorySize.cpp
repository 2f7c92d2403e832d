#include "detect/MemorySize.h"

#include "detect/ParseUnsigned.h"

std::optional<MemorySize> ParseMemorySize(const char* size) {
    const bool upTo = size[0] == '<';
    const char* number = upTo ? size + 1 : size;
    const char* end = nullptr;
    const std::uint32_t n = StrToUL32(number, &end, 10);
    if (*end != '\0') return std::nullopt;  // trailing white space too
    return MemorySize{upTo, n};
}

bool MemorySizeMatches(const MemorySize& size, std::uint64_t memory) {
    // Profiles are tuned to these exact bounds: single-precision factors,
    // double-precision products, both ends inclusive.
    const double m = static_cast<double>(memory);
    const double upper = static_cast<double>(size.n) * static_cast<double>(1.1f);
    if (size.upTo) return m <= upper;
    const double lower = static_cast<double>(size.n) * static_cast<double>(0.9f);
    return lower <= m && m <= upper;
}

bool MemorySizeMatches(const char* size, std::uint64_t memory) {
    const std::optional<MemorySize> parsed = ParseMemorySize(size);
    return parsed && MemorySizeMatches(*parsed, memory);
}
