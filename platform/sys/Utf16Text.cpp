#include "platform/sys/Utf16Text.h"

#include "libs/base/TextConversion.h"

namespace sys {

namespace {

constexpr std::string_view kLittleEndianMark = "\xff\xfe";
constexpr std::string_view kBigEndianMark = "\xfe\xff";

const char* IconvName(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16LittleEndian ? "UTF-16LE" : "UTF-16BE";
}

}  // namespace

TextEncoding EncodingOf(std::string_view bytes)
{
    if (bytes.starts_with(kLittleEndianMark)) return TextEncoding::Utf16LittleEndian;
    if (bytes.starts_with(kBigEndianMark)) return TextEncoding::Utf16BigEndian;
    return TextEncoding::Bytes;
}

std::optional<std::string> DecodeText(std::string_view bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Bytes) return std::string(bytes);
    if (EncodingOf(bytes) == encoding) bytes.remove_prefix(kLittleEndianMark.size());
    return base::ConvertText(bytes, "UTF-8", IconvName(encoding));
}

std::optional<std::string> EncodeText(std::string_view utf8, TextEncoding encoding)
{
    if (encoding == TextEncoding::Bytes) return std::string(utf8);
    std::optional<std::string> text = base::ConvertText(utf8, IconvName(encoding), "UTF-8");
    if (text) text->insert(0, encoding == TextEncoding::Utf16LittleEndian ? kLittleEndianMark : kBigEndianMark);
    return text;
}

}  // namespace sys
