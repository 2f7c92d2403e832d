#include "platform/sys/Utf16Text.h"

#include <iconv.h>

#include <cerrno>

namespace sys {

namespace {

constexpr std::string_view kLittleEndianMark = "\xff\xfe";
constexpr std::string_view kBigEndianMark = "\xfe\xff";

const char* IconvName(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16LittleEndian ? "UTF-16LE" : "UTF-16BE";
}

// The C library's converter, whole or not at all: any byte it cannot take is
// a failure, never skipped or replaced.
std::optional<std::string> Convert(std::string_view text, const char* to, const char* from)
{
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out(text.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    std::size_t done = 0;
    bool whole = true;
    while (inLeft > 0) {
        char* next = out.data() + done;
        std::size_t outLeft = out.size() - done;
        const std::size_t result = iconv(converter, &in, &inLeft, &next, &outLeft);
        done = static_cast<std::size_t>(next - out.data());
        if (result != static_cast<std::size_t>(-1)) continue;
        if (errno != E2BIG) {  // EILSEQ, or EINVAL for a text cut in a character
            whole = false;
            break;
        }
        out.resize(out.size() * 2);
    }
    iconv_close(converter);
    if (!whole) return std::nullopt;
    out.resize(done);
    return out;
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
    return Convert(bytes, "UTF-8", IconvName(encoding));
}

std::optional<std::string> EncodeText(std::string_view utf8, TextEncoding encoding)
{
    if (encoding == TextEncoding::Bytes) return std::string(utf8);
    std::optional<std::string> text = Convert(utf8, IconvName(encoding), "UTF-8");
    if (text) text->insert(0, encoding == TextEncoding::Utf16LittleEndian ? kLittleEndianMark : kBigEndianMark);
    return text;
}

}  // namespace sys
