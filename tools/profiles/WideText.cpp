#include "tools/profiles/WideText.h"

#include <cstdint>

#include "libs/engine/PugiXmlDocument.h"
#include "libs/engine/XmlNames.h"

namespace {

void PutUtf8(std::uint32_t c, std::string& out)
{
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::optional<std::string> WideToUtf8(std::string_view text)
{
    const std::optional<engine::WideForm> form = engine::WideXmlForm(text);
    if (!form) return std::nullopt;
    const engine::WideForm& e = *form;
    const auto unit = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (int i = 0; i < e.unit; ++i) {
            const auto byte =
                static_cast<unsigned char>(text[at + static_cast<std::size_t>(e.bigEndian ? i : e.unit - 1 - i)]);
            value = (value << 8) | byte;
        }
        return value;
    };
    std::string out;
    const std::size_t step = static_cast<std::size_t>(e.unit);
    for (std::size_t at = e.bom; at + step <= text.size(); at += step) {
        std::uint32_t c = unit(at);
        if (e.unit == 2 && c >= 0xD800 && c <= 0xDBFF && at + 2 * step <= text.size()) {
            const std::uint32_t low = unit(at + step);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                at += step;
            }
        }
        PutUtf8(c, out);
    }
    return out;
}

std::string WideEncoding(std::string_view text)
{
    const std::optional<engine::WideForm> e = engine::WideXmlForm(text);
    if (!e) return "";
    return std::string(e->unit == 4 ? "UTF-32" : "UTF-16") + (e->bigEndian ? "BE" : "LE");
}

std::optional<WideRefusal> DiagnoseWide(std::string_view text, const std::string& utf8)
{
    if (!engine::PugiXmlDocument::Diagnose(text)) return std::nullopt;
    const std::string encoding = WideEncoding(text);
    if (const auto error = engine::PugiXmlDocument::Diagnose(utf8))
        return WideRefusal{error->offset, "not well-formed XML: " + error->description + " (the file is " +
                                              encoding + "); detection reads nothing from the file"};
    const std::vector<std::size_t> names = engine::FindEscapes(utf8);
    if (names.empty()) return WideRefusal{0, "the file is " + encoding + " and the program cannot read it"};
    const std::size_t end = utf8.find_first_of(" \t\r\n/>", names.front());
    return WideRefusal{names.front(), "the file is " + encoding +
                                          ", in which the program cannot read a name that "
                                          "starts with a digit (\"" +
                                          utf8.substr(names.front(), end - names.front()) +
                                          "\"): it reads no profile from the file, and detection changes nothing; "
                                          "saved as UTF-8 the file would be read"};
}
