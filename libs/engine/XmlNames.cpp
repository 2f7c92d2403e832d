#include "XmlNames.h"

#include <cstring>

namespace engine {

namespace {

constexpr char kEscape = '_';

bool NeedsEscape(char first)
{
    return (first >= '0' && first <= '9') || first == kEscape;
}

// What a declaration may hold that is no nesting: its '<' and '>' do not count.
struct Span {
    std::string_view open;
    std::string_view close;
};
constexpr Span kSpans[] = {{"<!--", "-->"}, {"<?", "?>"}, {"\"", "\""}, {"'", "'"}};

// Where the copy stands: the rest of the text, and the next byte to write.
struct Copy {
    const char* in;
    const char* end;
    char* out;

    std::string_view Rest() const { return {in, static_cast<std::size_t>(end - in)}; }

    void Bytes(std::size_t count)
    {
        std::memcpy(out, in, count);
        in += count;
        out += count;
    }

    void Through(const char* last) { Bytes(static_cast<std::size_t>(last - in) + 1); }

    // Through the first `mark` after `skip` bytes, or to the end of the text.
    void Past(std::size_t skip, std::string_view mark)
    {
        const std::size_t found = Rest().find(mark, skip);
        Bytes(found == std::string_view::npos ? Rest().size() : found + mark.size());
    }

    // A start or end tag after its '<', through the '>' that closes it: a
    // quoted attribute value may hold '>'.
    void Tag()
    {
        char quote = 0;
        for (const char* p = in; p < end; ++p) {
            if (quote != 0) {
                if (*p == quote)
                    quote = 0;
            } else if (*p == '"' || *p == '\'') {
                quote = *p;
            } else if (*p == '>') {
                Through(p);
                return;
            }
        }
        Bytes(Rest().size());
    }

    // A declaration after its "<!", such as DOCTYPE with an internal subset:
    // through the '>' that closes it, past the declarations, comments,
    // processing instructions and quoted literals inside it.
    void Declaration()
    {
        int depth = 1;
        const char* p = in;
        while (p < end && depth > 0) {
            const std::string_view rest(p, static_cast<std::size_t>(end - p));
            const Span* span = nullptr;
            for (const Span& candidate : kSpans) {
                if (rest.starts_with(candidate.open))
                    span = &candidate;
            }
            if (span != nullptr) {
                const std::size_t found = rest.find(span->close, span->open.size());
                p = found == std::string_view::npos ? end : p + found + span->close.size();
                continue;
            }
            if (*p == '<')
                ++depth;
            else if (*p == '>')
                --depth;
            ++p;
        }
        Bytes(static_cast<std::size_t>(p - in));
    }
};

}  // namespace

bool IsWideXml(std::string_view text)
{
    if (text.size() < 4)
        return false;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(0), b1 = byte(1), b2 = byte(2), b3 = byte(3);
    return (b0 == 0xFE && b1 == 0xFF) || (b0 == 0xFF && b1 == 0xFE) ||
           (b0 == 0 && b1 == 0 && b2 == 0xFE && b3 == 0xFF) ||
           (b0 == 0 && b1 == 0 && b2 == 0 && b3 == '<') ||
           (b0 == 0 && b1 == '<') || (b0 == '<' && b1 == 0);
}

std::size_t EscapedSizeBound(std::string_view text)
{
    // One escape at most per '<'; counting only the '<' that may take one
    // keeps the copy close to the text's own size.
    std::size_t bound = text.size();
    const char* const end = text.data() + text.size();
    for (const char* p = text.data(); p < end;) {
        const void* found = std::memchr(p, '<', static_cast<std::size_t>(end - p));
        if (found == nullptr)
            break;
        p = static_cast<const char*>(found) + 1;
        const char* name = (p < end && *p == '/') ? p + 1 : p;
        if (name < end && NeedsEscape(*name))
            ++bound;
    }
    return bound;
}

std::size_t CopyEscapingNames(std::string_view text, char* out)
{
    Copy copy{text.data(), text.data() + text.size(), out};
    while (copy.in < copy.end) {
        const void* found = std::memchr(copy.in, '<', copy.Rest().size());
        if (found == nullptr) {
            copy.Bytes(copy.Rest().size());
            break;
        }
        copy.Through(static_cast<const char*>(found));
        const std::string_view rest = copy.Rest();
        if (rest.starts_with("!--")) {
            copy.Past(3, "-->");
        } else if (rest.starts_with("![CDATA[")) {
            copy.Past(8, "]]>");
        } else if (rest.starts_with('?')) {
            copy.Past(1, "?>");
        } else if (rest.starts_with('!')) {
            copy.Declaration();
        } else {
            if (rest.starts_with('/'))
                copy.Bytes(1);
            if (copy.in < copy.end && NeedsEscape(*copy.in))
                *copy.out++ = kEscape;
            copy.Tag();
        }
    }
    return static_cast<std::size_t>(copy.out - out);
}

bool IsEscapedName(const char* stored, const char* name)
{
    if (NeedsEscape(name[0]))
        return stored[0] == kEscape && std::strcmp(stored + 1, name) == 0;
    return std::strcmp(stored, name) == 0;
}

}  // namespace engine
