// Text as another tool writes it in UTF-16: a byte-order mark, then each
// code unit little- or big-endian.
#pragma once

#include <string>
#include <string_view>

inline std::string Utf16Bytes(std::u16string_view text, bool littleEndian = true)
{
    std::string bytes;
    for (char16_t unit : u"\uFEFF" + std::u16string(text)) {
        const char low = static_cast<char>(unit & 0xff), high = static_cast<char>(unit >> 8);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}
