#include "tools/profiles/shared/Printable.h"

#include <cstdio>

namespace {

std::string Escape(unsigned char byte)
{
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02x", byte);
    return text;
}

}  // namespace

std::string Printable(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (byte < 0x20 || byte == 0x7f) {
            out += Escape(byte);
        } else if (byte == 0xc2 && next >= 0x80 && next <= 0x9f) {
            out += Escape(byte) + Escape(next);
            ++i;
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}
