#include "libs/engine/WideText.h"

#include <cstdint>

#include "libs/base/TextConversion.h"

namespace engine {

namespace {

struct WideEncoding {
    pugi::xml_encoding encoding;
    const char* name;  // as the C library's converter and a reader name it
    std::size_t unit;  // bytes of a code unit
    bool bigEndian;
};
// clang-format off
constexpr WideEncoding kWideEncodings[] = {
    {pugi::encoding_utf16_le, "UTF-16LE", 2, false},
    {pugi::encoding_utf16_be, "UTF-16BE", 2, true},
    {pugi::encoding_utf32_le, "UTF-32LE", 4, false},
    {pugi::encoding_utf32_be, "UTF-32BE", 4, true},
};
// clang-format on

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";  // U+FEFF

const WideEncoding* Find(pugi::xml_encoding encoding)
{
    for (const WideEncoding& wide : kWideEncodings)
        if (wide.encoding == encoding) return &wide;
    return nullptr;
}

// pugixml's own converter, as it converts a UTF-32 buffer: its wchar_t
// strings are UTF-32 here, so the numbers go in as they stand.
std::string Utf32ToUtf8(std::string_view text, bool bigEndian)
{
    static_assert(sizeof(wchar_t) == 4);
    std::wstring numbers;
    numbers.reserve(text.size() / 4);
    for (std::size_t at = 0; at + 4 <= text.size(); at += 4) {
        std::uint32_t number = 0;
        for (std::size_t i = 0; i < 4; ++i)
            number = number << 8 | static_cast<unsigned char>(text[at + (bigEndian ? i : 3 - i)]);
        numbers += static_cast<wchar_t>(number);
    }
    return pugi::as_utf8(numbers);
}

}  // namespace

bool IsWide(pugi::xml_encoding encoding)
{
    return Find(encoding) != nullptr;
}

std::string WideName(pugi::xml_encoding encoding)
{
    const WideEncoding* wide = Find(encoding);
    return wide ? wide->name : "";
}

std::string WideToUtf8(std::string_view text, pugi::xml_encoding encoding)
{
    const WideEncoding* wide = Find(encoding);
    if (wide == nullptr) return std::string(text);
    if (wide->unit == 4) return Utf32ToUtf8(text, wide->bigEndian);
    // The C library's converter pairs surrogates as pugixml does; a code
    // unit it cannot take is left out, as pugixml leaves it out. Skipping
    // them, it always gives a text, as long as it knows the encoding, which
    // glibc does.
    return base::ConvertText(text, "UTF-8", wide->name, base::SkipBadUnits{wide->unit}).value_or(std::string());
}

std::size_t WideMarkBytes(std::string_view text, pugi::xml_encoding encoding)
{
    const WideEncoding* wide = Find(encoding);
    if (wide == nullptr) return 0;
    // The first code unit alone tells.
    return WideToUtf8(text.substr(0, wide->unit), encoding).starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
}

}  // namespace engine
