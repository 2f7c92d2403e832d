// Text as another tool writes it in UTF-16 or UTF-32: a byte-order mark
// (unless told otherwise), then each code unit little- or big-endian.
#pragma once

#include <string>
#include <string_view>

template <typename Char>
std::string CodeUnitBytes(std::basic_string_view<Char> text, bool littleEndian, bool mark = true)
{
    std::basic_string<Char> units(text);
    if (mark) units.insert(units.begin(), Char(0xFEFF));
    std::string bytes;
    for (Char unit : units) {
        for (std::size_t i = 0; i < sizeof(Char); ++i) {
            const std::size_t byte = littleEndian ? i : sizeof(Char) - 1 - i;
            bytes += static_cast<char>((static_cast<unsigned long>(unit) >> (8 * byte)) & 0xff);
        }
    }
    return bytes;
}

inline std::string Utf16Bytes(std::u16string_view text, bool littleEndian = true)
{
    return CodeUnitBytes(text, littleEndian);
}
