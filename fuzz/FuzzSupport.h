// Small helpers the fuzz targets share; the callback objects they hand to the
// documents are the tests' own (tests/support/StringCallbacks.h).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/StringCallbacks.h"

// A broken property ends the run with a message, so libFuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                                     \
    do {                                                                                          \
        if (!(condition)) {                                                                       \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                         \
        }                                                                                         \
    } while (0)

// Deterministic choices drawn from the input, so a crash reproduces.
class Choices {
public:
    explicit Choices(std::string_view input)
    {
        std::uint64_t hash = 1469598103934665603ull;
        for (unsigned char c : input)
            hash = (hash ^ c) * 1099511628211ull;
        m_state = hash;
    }
    std::uint64_t Next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(Next() % n); }

private:
    std::uint64_t m_state;
};

// The input's lines, without their line breaks.
inline std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        if (newline == std::string_view::npos) break;
        text.remove_prefix(newline + 1);
    }
    return lines;
}

inline bool IsSpaceByte(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

inline std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsSpaceByte(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpaceByte(text.back()))
        text.remove_suffix(1);
    return text;
}

// A name as a C string: text up to the first NUL.
inline std::string CName(std::string_view text)
{
    return std::string(text.substr(0, text.find('\0')));
}
