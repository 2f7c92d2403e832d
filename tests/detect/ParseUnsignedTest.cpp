#include "detect/ParseUnsigned.h"

#include <cstdint>
#include <optional>

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* text;
    int base;
    std::optional<std::uint32_t> expected;  // nullopt: refused
};

// What a 32-bit strtoul yields, followed by the trailing white space rule.
const Case kCases[] = {
    {"0", 10, 0u},
    {"4294967295", 10, 4294967295u},
    {"4294967296", 10, 4294967295u},  // beyond 32 bits saturates
    {"99999999999999999999999", 10, 4294967295u},
    {"-1", 10, 4294967295u},  // negative wraps
    {"-4294967295", 10, 1u},
    {"-4294967296", 10, 4294967295u},  // magnitude overflows first
    {"+17", 10, 17u},
    {" \t\n\v\f\r17", 10, 17u},  // C's isspace before the number
    {"17 \r\t\n", 10, 17u},      // only these four after it
    {"17\v", 10, std::nullopt},
    {"17x", 10, std::nullopt},
    {"", 10, 0u},  // no digit needed
    {"  \t", 10, 0u},
    {"-", 10, std::nullopt},
    {"+ 1", 10, std::nullopt},
    {"1 2", 10, std::nullopt},
    {"0322", 16, 0x322u},
    {"0x0322", 16, 0x322u},
    {"0X10de", 16, 0x10DEu},
    {"-0x1", 16, 4294967295u},
    {"ffffffff", 16, 4294967295u},
    {"100000000", 16, 4294967295u},
    {"0x", 16, std::nullopt},  // "0" read, "x" left over
    {"0x ", 16, std::nullopt},
    {"0xg", 16, std::nullopt},
    {" zz", 16, std::nullopt},
    {"0x10", 10, std::nullopt},  // no prefix in base 10
};

TEST(ParseUnsigned, FollowsThirtyTwoBitStrtoulAndTheTrailingWhiteSpaceRule)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" base " << c.base);
        std::uint32_t value = 12345;
        EXPECT_EQ(ParseUnsigned(c.text, c.base, &value), c.expected.has_value());
        EXPECT_EQ(value, c.expected.value_or(12345));
    }
}

TEST(StrToUL32, EndsWhereTheNumberEnds)
{
    const struct {
        const char* text;
        int base;
        std::ptrdiff_t used;
    } cases[] = {
        {"0x", 16, 1},                                       // the prefix without digits is no prefix
        {"0xZ", 16, 1},    {"0x1g", 16, 3}, {"  -", 10, 0},  // no digits: nothing used, the white space neither
        {"  12  ", 10, 4}, {"12ab", 10, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const char* end = nullptr;
        StrToUL32(c.text, &end, c.base);
        EXPECT_EQ(end - c.text, c.used);
    }
}

}  // namespace
