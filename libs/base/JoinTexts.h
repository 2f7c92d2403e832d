// Texts joined at compile time, so that a name written once can stand in
// the longer texts that hold it (a path in its folder, a message that names
// a file).
#pragma once

#include <array>
#include <cstddef>

namespace base {

// The texts one after another as one zero-terminated array of characters:
// JoinTexts("../../data", "/", "config.ini").data() is "../../data/config.ini".
template <std::size_t... N>
constexpr std::array<char, (N + ...) - sizeof...(N) + 1> JoinTexts(const char (&... texts)[N])
{
    std::array<char, (N + ...) - sizeof...(N) + 1> joined{};
    std::size_t at = 0;
    auto append = [&](const char* text, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i)
            joined[at++] = text[i];
    };
    (append(texts, N - 1), ...);
    return joined;
}

}  // namespace base
