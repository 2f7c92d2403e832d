#include "libs/engine/XmlNames.h"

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

// Walks the text markup by markup. The profile database is mostly short tags
// and short texts, so the walk looks at each byte once in a plain loop rather
// than calling out for every tag.
class Walk {
public:
    explicit Walk(std::string_view text) : m_text(text) {}

    std::vector<std::size_t> Escapes()
    {
        const char* const p = m_text.data();
        const std::size_t n = m_text.size();
        while (m_at < n) {
            const void* open = std::memchr(p + m_at, '<', n - m_at);
            if (open == nullptr) break;
            m_at = static_cast<std::size_t>(static_cast<const char*>(open) - p) + 1;
            const std::string_view rest = m_text.substr(m_at);
            if (rest.starts_with("!--"))
                Past(3, "-->");
            else if (rest.starts_with("![CDATA["))
                Past(8, "]]>");
            else if (rest.starts_with('?'))
                Past(1, "?>");
            else if (rest.starts_with('!'))
                Declaration();
            else
                Tag();
        }
        return std::move(m_escapes);
    }

private:
    // Through the first `mark` after `skip` bytes, or to the end.
    void Past(std::size_t skip, std::string_view mark)
    {
        const std::size_t found = m_text.find(mark, m_at + skip);
        m_at = found == std::string_view::npos ? m_text.size() : found + mark.size();
    }

    // A start or end tag after its '<', through the '>' that closes it: a
    // quoted attribute value may hold '>' and '<'.
    void Tag()
    {
        const char* const p = m_text.data();
        const std::size_t n = m_text.size();
        const std::size_t name = m_at < n && p[m_at] == '/' ? m_at + 1 : m_at;
        if (name < n && NeedsEscape(p[name])) m_escapes.push_back(name);
        for (std::size_t i = name; i < n; ++i) {
            const char c = p[i];
            if (c == '>') {
                m_at = i + 1;
                return;
            }
            if (c == '"' || c == '\'') {
                while (++i < n && p[i] != c) {
                }
            }
        }
        m_at = n;
    }

    // A declaration after its '<', such as DOCTYPE with an internal subset:
    // through the '>' that closes it, past the declarations, comments,
    // processing instructions and quoted literals inside it.
    void Declaration()
    {
        int depth = 1;
        std::size_t i = m_at;
        while (i < m_text.size() && depth > 0) {
            const std::string_view rest = m_text.substr(i);
            const Span* span = nullptr;
            for (const Span& candidate : kSpans) {
                if (rest.starts_with(candidate.open)) span = &candidate;
            }
            if (span != nullptr) {
                const std::size_t found = rest.find(span->close, span->open.size());
                i = found == std::string_view::npos ? m_text.size() : i + found + span->close.size();
                continue;
            }
            if (rest.starts_with("<![")) {
                i = PastIgnoredSection(i);
                continue;
            }
            if (rest.front() == '<')
                ++depth;
            else if (rest.front() == '>')
                --depth;
            ++i;
        }
        m_at = i;
    }

    // A conditional section "<![ ... ]]>" of a declaration, from its start:
    // past its "]]>", counting the sections nested in it; quotes inside it
    // are plain text.
    std::size_t PastIgnoredSection(std::size_t i) const
    {
        int depth = 0;
        while (i < m_text.size()) {
            const std::string_view rest = m_text.substr(i);
            if (rest.starts_with("<![")) {
                ++depth;
                i += 3;
            } else if (rest.starts_with("]]>")) {
                i += 3;
                if (--depth == 0) break;
            } else {
                ++i;
            }
        }
        return i;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    std::vector<std::size_t> m_escapes;
};

}  // namespace

std::vector<std::size_t> FindEscapes(std::string_view text)
{
    return Walk(text).Escapes();
}

void CopyEscaped(std::string_view text, const std::vector<std::size_t>& escapes, char* out)
{
    std::size_t from = 0;
    for (const std::size_t at : escapes) {
        std::memcpy(out, text.data() + from, at - from);
        out += at - from;
        *out++ = kEscape;
        from = at;
    }
    std::memcpy(out, text.data() + from, text.size() - from);
}

bool TakesEscape(const char* name)
{
    return NeedsEscape(name[0]);
}

std::string EscapedName(const char* name)
{
    return kEscape + std::string(name);
}

bool IsEscapedName(const char* stored, const char* name)
{
    if (TakesEscape(name)) return stored[0] == kEscape && std::strcmp(stored + 1, name) == 0;
    return std::strcmp(stored, name) == 0;
}

}  // namespace engine
