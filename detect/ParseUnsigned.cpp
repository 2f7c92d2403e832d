#include "detect/ParseUnsigned.h"

#include <cstring>

namespace {

// White space as the classic locale's isspace sees it.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The value of `c` as a digit, or 36 for a character that is no digit at all.
int DigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 36;
}

}  // namespace

std::uint32_t StrToUL32(const char* text, const char** end, int base, bool* overflowed)
{
    if (overflowed) *overflowed = false;
    const char* p = text;
    while (IsSpace(*p))
        ++p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    // The prefix belongs to the number only when a hex digit follows it;
    // otherwise the "0" alone is the number and the "x" is left over.
    if (base == 16 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && DigitValue(p[2]) < 16) p += 2;

    const std::uint64_t kMax = 0xFFFFFFFFu;
    std::uint64_t magnitude = 0;
    bool overflow = false;
    const char* digits = p;
    for (int digit; (digit = DigitValue(*p)) < base; ++p) {
        magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        if (magnitude > kMax) {
            overflow = true;
            magnitude = kMax;  // keeps the product small; the result saturates
        }
    }
    if (p == digits) {
        *end = text;  // no number at all: nothing is used
        return 0;
    }
    *end = p;
    if (overflowed) *overflowed = overflow;
    if (overflow) return 0xFFFFFFFFu;
    const auto value = static_cast<std::uint32_t>(magnitude);
    return negative ? static_cast<std::uint32_t>(0u - value) : value;
}

bool ParseUnsigned(const char* text, int base, std::uint32_t* destination)
{
    const char* end = nullptr;
    const std::uint32_t value = StrToUL32(text, &end, base);
    end += std::strspn(end, " \r\t\n");
    if (*end != '\0') return false;
    *destination = value;
    return true;
}
