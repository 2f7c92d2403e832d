#include "detect/MemorySize.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace {

TEST(MemorySize, ExactRangeIsNinetyToHundredTenPercentWithSinglePrecisionFactors)
{
    // 128 * 0.9f = 115.19999..., 128 * 1.1f = 140.80000...
    for (std::uint64_t m = 0; m <= 300; ++m)
        EXPECT_EQ(MemorySizeMatches("128", m), m >= 116 && m <= 140) << "M = " << m;
}

TEST(MemorySize, FormsAndBoundaries)
{
    const struct {
        const char* size;
        std::uint64_t memory;
        bool matches;
    } cases[] = {
        {"<64", 70, true},  // 70 <= 70.4000015
        {"<64", 71, false},
        {"<64", 1, true},  // no lower bound
        {"<", 1, false},   // N = 0: only M = 0, which never gets here
        {"<", 0, true},
        {"10", 11, true},     // 10 * 1.1f = 11.0000002
        {"10", 9, true},      // 10 * 0.9f = 8.9999998
        {"100", 90, true},    // 100 * 0.9f = 89.99999762
        {"100", 110, true},   // 100 * 1.1f = 110.0000024
        {" 128", 128, true},  // strtoul's leading white space
        {"+128", 128, true},
        {"128 ", 128, false},  // the whole text must be the number
        {"128MB", 128, false},
        {"< 64", 64, true},
        {"<64 ", 64, false},
        {" ", 0, false},  // no number at all
        {"x", 0, false},
        {"-1", 4294967295, true},           // wraps to the largest 32-bit value
        {"<4294967296", 4724464126, true},  // saturates, then * 1.1f
        {"<4294967296", 4724464127, false},
        {"0", 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MemorySizeMatches(c.size, c.memory), c.matches) << '"' << c.size << "\" M = " << c.memory;
}

}  // namespace
