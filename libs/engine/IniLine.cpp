#include "libs/engine/IniLine.h"

#include "libs/engine/TextValues.h"

namespace engine {

namespace {

bool IsCommentMark(char c)
{
    return c == ';' || c == '#';
}

// Start of the inline comment of a value that begins at `from`: a ';' or '#'
// right after white space. A mark glued to the text ("a;b") is part of it.
std::size_t InlineCommentStart(const std::string& text, std::size_t from)
{
    for (std::size_t i = from + 1; i < text.size(); ++i) {
        if (IsCommentMark(text[i]) && IsSpace(text[i - 1])) return i;
    }
    return text.size();
}

}  // namespace

std::string_view LineEndText(LineEnd end)
{
    switch (end) {
        case LineEnd::LF: return "\n";
        case LineEnd::CRLF: return "\r\n";
        case LineEnd::None: break;
    }
    return {};
}

IniLine::IniLine(std::string text, LineEnd end) : m_text(std::move(text)), m_end(end)
{
    Classify();
}

void IniLine::Classify()
{
    std::size_t first = 0;
    while (first < m_text.size() && IsSpace(m_text[first]))
        ++first;
    if (first == m_text.size()) {
        m_kind = Kind::Blank;
        return;
    }
    if (IsCommentMark(m_text[first])) {
        m_kind = Kind::Comment;
        return;
    }
    const std::string_view text = m_text;
    if (text[first] == '[') {
        const std::size_t close = text.find(']', first + 1);
        if (close == std::string_view::npos) return;
        const std::string_view rest = TrimSpace(text.substr(close + 1));
        if (!rest.empty() && !IsCommentMark(rest.front())) return;
        const std::string_view name = TrimSpace(text.substr(first + 1, close - first - 1));
        m_nameBegin = static_cast<std::size_t>(name.data() - text.data());
        m_nameEnd = m_nameBegin + name.size();
        m_kind = Kind::Section;
        return;
    }
    const std::size_t equals = text.find('=', first);
    if (equals == std::string_view::npos) return;
    const std::string_view name = TrimSpace(text.substr(first, equals - first));
    if (name.empty()) return;
    m_nameBegin = first;
    m_nameEnd = first + name.size();

    const std::size_t commentStart = InlineCommentStart(m_text, equals);
    m_valueBegin = equals + 1;
    while (m_valueBegin < commentStart && IsSpace(text[m_valueBegin]))
        ++m_valueBegin;
    m_valueEnd = commentStart;
    while (m_valueEnd > m_valueBegin && IsSpace(text[m_valueEnd - 1]))
        --m_valueEnd;
    m_kind = Kind::Key;
}

std::string_view IniLine::Name() const
{
    return std::string_view(m_text).substr(m_nameBegin, m_nameEnd - m_nameBegin);
}

std::string_view IniLine::Value() const
{
    return std::string_view(m_text).substr(m_valueBegin, m_valueEnd - m_valueBegin);
}

void IniLine::SetValue(std::string_view value)
{
    std::string replacement(value);
    // An empty value directly before its comment ("Key= ;note"): keep white
    // space between the new value and the comment so it stays a comment.
    if (m_valueEnd < m_text.size() && IsCommentMark(m_text[m_valueEnd])) replacement += ' ';
    m_text.replace(m_valueBegin, m_valueEnd - m_valueBegin, replacement);
    m_valueEnd = m_valueBegin + value.size();
}

}  // namespace engine
