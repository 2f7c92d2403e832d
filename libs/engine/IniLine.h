// One line of a settings file, kept as the player wrote it, with what the
// document reads from it: a section header's name or a key's name and value.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

enum class LineEnd { None, LF, CRLF };

std::string_view LineEndText(LineEnd end);

class IniLine {
public:
    enum class Kind {
        Blank,    // white space only
        Comment,  // first character ';' or '#'
        Section,  // "[Name]", optionally followed by a comment
        Key,      // "Name=Value", optionally followed by " ;comment"
        Other,    // anything else: kept, never read
    };

    // Reads `text` (the line without its ending).
    IniLine(std::string text, LineEnd end);

    Kind GetKind() const { return m_kind; }
    LineEnd GetEnd() const { return m_end; }
    void SetEnd(LineEnd end) { m_end = end; }
    const std::string& Text() const { return m_text; }

    // The section's or key's name, without the white space around it.
    std::string_view Name() const;
    // The key's value, without white space around it and without an inline comment.
    std::string_view Value() const;
    // Replaces the value text only; the key's spelling, the spacing around
    // '=' and an inline comment stay as they are.
    void SetValue(std::string_view value);

private:
    void Classify();

    std::string m_text;
    LineEnd m_end;
    Kind m_kind = Kind::Other;
    std::size_t m_nameBegin = 0, m_nameEnd = 0;
    std::size_t m_valueBegin = 0, m_valueEnd = 0;
};

}  // namespace engine
