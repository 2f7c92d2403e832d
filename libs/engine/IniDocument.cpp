#include "libs/engine/IniDocument.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "libs/engine/TextValues.h"

namespace engine {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// A UTF-16 or UTF-32 byte-order mark: the text is no 8-bit text.
bool StartsWithWideMark(std::string_view text)
{
    static constexpr std::string_view kWideMarks[] = {{"\xFF\xFE", 2}, {"\xFE\xFF", 2}, {"\0\0\xFE\xFF", 4}};
    return std::any_of(std::begin(kWideMarks), std::end(kWideMarks),
                       [&](std::string_view mark) { return text.starts_with(mark); });
}

// NUL bytes in more than one byte of four: 16- or 32-bit characters (ASCII
// in UTF-16 is one NUL in two bytes, in UTF-32 three in four), not stray NULs
// in an 8-bit file.
bool IsMostlyNul(std::string_view text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\0')) > text.size() / 4;
}

bool StartsWithAny(std::string_view text, std::string_view marks)
{
    return !text.empty() && marks.find(text.front()) != std::string_view::npos;
}

// A name that reads back as itself once written as "[Name]" or "Name=Value".
bool IsWritableName(std::string_view name, std::string_view forbidden)
{
    return !name.empty() && TrimSpace(name) == name && name.find_first_of(forbidden) == std::string_view::npos;
}

bool IsWritableSectionName(std::string_view name)
{
    return IsWritableName(name, "]\r\n");
}

// A key line must not read as a comment or a section header.
bool IsWritableKeyName(std::string_view name)
{
    return IsWritableName(name, "=\r\n") && !StartsWithAny(name, ";#[");
}

}  // namespace

IniDocument* IniDocument::Parse(std::string_view text)
{
    if (text.data() == nullptr || StartsWithWideMark(text)) return nullptr;
    const std::string_view whole = text;
    const bool bom = text.starts_with(kBom);
    if (bom) text.remove_prefix(kBom.size());
    if (TrimSpace(text).empty()) return nullptr;

    auto* document = new IniDocument;
    document->m_bom = bom;
    std::size_t lf = 0;
    std::size_t crlf = 0;
    std::size_t headSize = whole.size();
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        std::string_view content = text.substr(0, newline);
        LineEnd end = LineEnd::None;
        if (newline != std::string_view::npos) {
            end = LineEnd::LF;
            if (content.ends_with('\r')) {
                content.remove_suffix(1);
                end = LineEnd::CRLF;
            }
            text.remove_prefix(newline + 1);
        } else {
            text = {};
        }
        if (end == LineEnd::CRLF)
            ++crlf;
        else if (end == LineEnd::LF)
            ++lf;
        IniLine& line = document->m_lines.emplace_back(std::string(content), end);
        if (line.GetKind() == IniLine::Kind::Section) {
            if (document->m_sections.empty()) headSize = whole.size() - text.size();
            document->m_sections.push_back(document->m_lines.size() - 1);
        }
    }
    // Whether the text is 8-bit is told by its head: everything up to and
    // with the first section header, or the whole text without one. A save
    // never changes the head (keys go below headers, sections at the end, so
    // a head without a header only gains lines without NULs): a file the
    // document wrote always reads again, even when a save shortened values
    // and so raised the share of stray NULs in the whole text. A UTF-16
    // or UTF-32 text never has a header: a NUL sits next to every '[' and ']'.
    if (IsMostlyNul(whole.substr(0, headSize))) {
        delete document;
        return nullptr;
    }
    document->m_newLineEnd = crlf > lf ? LineEnd::CRLF : LineEnd::LF;
    return document;
}

bool IniDocument::Release()
{
    delete this;
    return true;
}

std::int32_t IniDocument::FindSection(const char* name)
{
    if (name == nullptr) return -1;
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        if (EqualsNoCase(m_lines[m_sections[i]].Name(), name)) return static_cast<std::int32_t>(i);
    }
    return -1;
}

std::int32_t IniDocument::AddSection(const char* name)
{
    const std::int32_t found = FindSection(name);
    if (found != -1 || name == nullptr || !IsWritableSectionName(name)) return found;
    // A new section goes at the end, apart from what comes before it.
    if (!m_lines.empty() && m_lines.back().GetKind() != IniLine::Kind::Blank) InsertLine(m_lines.size(), {});
    std::string header = "[";
    header.append(name).append("]");
    InsertLine(m_lines.size(), std::move(header));
    m_sections.push_back(m_lines.size() - 1);
    return static_cast<std::int32_t>(m_sections.size() - 1);
}

std::optional<IniDocument::Body> IniDocument::SectionBody(std::int32_t section) const
{
    if (section < 0 || static_cast<std::size_t>(section) >= m_sections.size()) return std::nullopt;
    const auto index = static_cast<std::size_t>(section);
    const std::size_t last = index + 1 < m_sections.size() ? m_sections[index + 1] : m_lines.size();
    return Body{m_sections[index] + 1, last};
}

IniLine* IniDocument::FindKey(std::int32_t section, const char* key)
{
    const auto body = SectionBody(section);
    if (!body || key == nullptr) return nullptr;
    for (std::size_t i = body->first; i < body->last; ++i) {
        IniLine& line = m_lines[i];
        if (line.GetKind() == IniLine::Kind::Key && EqualsNoCase(line.Name(), key)) return &line;
    }
    return nullptr;
}

std::optional<std::string_view> IniDocument::Value(std::int32_t section, const char* key)
{
    if (const IniLine* line = FindKey(section, key)) return line->Value();
    return std::nullopt;
}

template <typename T, typename Reader>
bool IniDocument::Get(std::int32_t section, const char* key, T* out, Reader read)
{
    const auto text = Value(section, key);
    if (!text || out == nullptr) return false;
    const auto value = read(*text);
    if (!value) return false;
    *out = *value;
    return true;
}

bool IniDocument::GetUInt(std::int32_t section, const char* key, std::uint32_t* out)
{
    return Get(section, key, out, ParseUInt32);
}

bool IniDocument::GetInt(std::int32_t section, const char* key, std::int32_t* out)
{
    return Get(section, key, out, [](std::string_view text) { return ParseInt32(text); });
}

bool IniDocument::GetFloat(std::int32_t section, const char* key, float* out)
{
    return Get(section, key, out, ParseFloat);
}

bool IniDocument::GetBool(std::int32_t section, const char* key, bool* out)
{
    return Get(section, key, out, ParseBool);
}

bool IniDocument::Set(std::int32_t section, const char* key, const std::string& value)
{
    if (IniLine* line = FindKey(section, key)) {
        line->SetValue(value);
        return true;
    }
    const auto body = SectionBody(section);
    if (!body || key == nullptr || !IsWritableKeyName(key)) return false;
    // A new key follows the section's last key, ahead of the blank lines and
    // comments that lead over to the next section.
    std::size_t at = body->first;
    for (std::size_t i = body->first; i < body->last; ++i) {
        if (m_lines[i].GetKind() == IniLine::Kind::Key) at = i + 1;
    }
    InsertLine(at, std::string(key) + "=" + value);
    return true;
}

bool IniDocument::SetUInt(std::int32_t section, const char* key, std::uint32_t value)
{
    return Set(section, key, FormatUInt32(value));
}

bool IniDocument::SetInt(std::int32_t section, const char* key, std::int32_t value)
{
    return Set(section, key, FormatInt32(value));
}

bool IniDocument::SetFloat(std::int32_t section, const char* key, float value)
{
    // What GetFloat cannot read back is not written.
    if (!std::isfinite(value)) return false;
    return Set(section, key, FormatFloat(value));
}

bool IniDocument::SetBool(std::int32_t section, const char* key, bool value)
{
    return Set(section, key, FormatBool(value));
}

void IniDocument::InsertLine(std::size_t at, std::string text)
{
    // Only the last line can lack an ending; one that gets a successor needs one.
    if (at == m_lines.size() && !m_lines.empty() && m_lines.back().GetEnd() == LineEnd::None)
        m_lines.back().SetEnd(m_newLineEnd);
    m_lines.emplace(m_lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(text), m_newLineEnd);
    for (std::size_t& header : m_sections) {
        if (header >= at) ++header;
    }
}

std::string IniDocument::Text() const
{
    std::size_t size = m_bom ? kBom.size() : 0;
    for (const IniLine& line : m_lines)
        size += line.Text().size() + LineEndText(line.GetEnd()).size();
    std::string text;
    text.reserve(size);
    if (m_bom) text += kBom;
    for (const IniLine& line : m_lines) {
        text += line.Text();
        text += LineEndText(line.GetEnd());
    }
    return text;
}

bool IniDocument::Save(IWOStream* stream)
{
    if (stream == nullptr) return false;
    const std::string text = Text();
    if (text.size() > std::numeric_limits<std::uint32_t>::max()) return false;
    return stream->Write(text.data(), static_cast<std::uint32_t>(text.size()));
}

}  // namespace engine
