#include "platform/sys/RegistryStore.h"

#include <algorithm>
#include <vector>

#include "platform/sys/Utf16Text.h"

namespace sys {
namespace {

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Registry key and value names compare without regard to ASCII case, and
// only ASCII case: the C library's tolower follows the locale, and in a
// Turkish one 'I' is not the capital of 'i'.
bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// A line of the file and the line end that closes it: "\n", "\r\n" or a
// lone "\r", as other tools and other systems end lines; none for a last
// line that ends the file.
struct Line {
    std::string_view text;
    std::string_view end;
};

std::vector<Line> SplitLines(std::string_view text)
{
    std::vector<Line> lines;
    while (!text.empty()) {
        const std::size_t at = text.find_first_of("\r\n");
        if (at == std::string_view::npos) {
            lines.push_back({text, {}});
            break;
        }
        const std::size_t endSize = text.compare(at, 2, "\r\n") == 0 ? 2 : 1;
        lines.push_back({text.substr(0, at), text.substr(at, endSize)});
        text.remove_prefix(at + endSize);
    }
    return lines;
}

bool IsBlank(const Line& line)
{
    return Trim(line.text).empty();
}

bool IsKeyLine(std::string_view line)
{
    line = Trim(line);
    return !line.empty() && line.front() == '[';
}

// The key a key line opens: its name runs from the '[' to the ']' after
// which the line holds nothing but blanks or a comment, so a note after the
// key ("[...] ; the game") is no part of it and a bracket inside the name
// is. False for a line that opens no key.
bool KeyName(std::string_view line, std::string_view& name)
{
    line = Trim(line);
    if (line.empty() || line.front() != '[') return false;
    for (std::size_t close = line.find(']'); close != std::string_view::npos; close = line.find(']', close + 1)) {
        const std::string_view rest = Trim(line.substr(close + 1));
        if (rest.empty() || rest.front() == ';') {
            name = line.substr(1, close - 1);
            return true;
        }
    }
    return false;
}

// The name of a value assignment line ("Name"=...), unescaped; false when the
// line assigns no named value.
bool ValueName(std::string_view line, std::string& name)
{
    line = Trim(line);
    if (line.empty() || line.front() != '"') return false;
    name.clear();
    for (std::size_t i = 1; i < line.size(); ++i) {
        char c = line[i];
        if (c == '\\' && i + 1 < line.size()) {
            name += line[++i];
        } else if (c == '"') {
            std::string_view rest = Trim(line.substr(i + 1));
            return !rest.empty() && rest.front() == '=';
        } else {
            name += c;
        }
    }
    return false;
}

// A value's data (the byte lists of "hex:" values) goes on over the next
// line when the line ends with a backslash. A comment ends at its line,
// whatever its last character.
bool ContinuesOnNextLine(std::string_view line)
{
    line = Trim(line);
    return !line.empty() && line.front() != ';' && line.back() == '\\';
}

}  // namespace

std::string QuoteRegistryString(std::string_view text)
{
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

std::string SetRegistryValue(std::string_view storeText, std::string_view keyPath, std::string_view valueName,
                             std::string_view valueLine)
{
    std::vector<Line> lines = SplitLines(storeText);
    // New lines take the store's own line end, that of its first line.
    std::string_view eol = "\n";
    for (const Line& line : lines)
        if (!line.end.empty()) {
            eol = line.end;
            break;
        }
    if (std::all_of(lines.begin(), lines.end(), IsBlank)) lines = {{"REGEDIT4", eol}};

    // A key may stand in the file more than once (two exports pasted
    // together); an import takes every copy, a later value winning, and a
    // reader may take any one. So every copy of the key gets the value, once:
    // the lines [begin, end) of its first assignment are replaced, any
    // further one dropped. A copy without one gets the value after its last
    // line that is not blank; before it, when that line still asks for one
    // more (a continuation cut short), which would swallow the new line.
    struct Edit {
        std::size_t begin, end;  // the lines replaced; none (begin == end): the value goes before `begin`
        bool value;              // the value line takes their place; else they are dropped
    };
    std::vector<Edit> edits;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view key;
        if (!KeyName(lines[i].text, key) || !EqualsNoCase(key, keyPath)) continue;
        std::size_t insertAt = i + 1;
        bool assigned = false;
        std::string name;
        std::size_t j = i + 1;
        for (; j < lines.size() && !IsKeyLine(lines[j].text); ++j) {
            const std::size_t first = j;
            while (ContinuesOnNextLine(lines[j].text) && j + 1 < lines.size() && !IsKeyLine(lines[j + 1].text))
                ++j;
            if (!IsBlank(lines[first])) insertAt = ContinuesOnNextLine(lines[j].text) ? first : j + 1;
            if (ValueName(lines[first].text, name) && EqualsNoCase(name, valueName)) {
                edits.push_back({first, j + 1, !assigned});
                assigned = true;
            }
        }
        if (!assigned) edits.push_back({insertAt, insertAt, true});
        i = j - 1;  // the next key line
    }

    // Every line keeps its own line end. A line put in takes that of the
    // line before it, so that it never joins one of the store's into one
    // (an LF after a lone CR reads as CRLF); after a last line that ended the
    // file without one, which is then given it, the store's. A value that
    // takes the place of lines keeps the end of the last of them. Where lines
    // that go leave a lone CR before an empty line's LF, that LF is written
    // as CRLF: the empty line stays a line of its own.
    std::string out;
    out.reserve(storeText.size() + keyPath.size() + valueLine.size() + 16);
    std::string_view last = eol;  // the line end written last
    auto append = [&](std::string_view text, std::string_view end) {
        if (last.empty()) out += eol;
        if (last == "\r" && text.empty() && end == "\n") end = "\r\n";
        out.append(text);
        out.append(end);
        last = end;
    };
    auto put = [&](std::string_view text) { append(text, last.empty() ? eol : last); };
    auto edit = edits.begin();
    for (std::size_t i = 0; i < lines.size();) {
        if (edit != edits.end() && i == edit->begin) {
            if (edit->value && edit->end > edit->begin)
                append(valueLine, lines[edit->end - 1].end);
            else if (edit->value)
                put(valueLine);
            i = edit->end;
            ++edit;
            continue;
        }
        append(lines[i].text, lines[i].end);
        ++i;
    }
    for (; edit != edits.end(); ++edit)  // a key whose last line ends the file
        put(valueLine);
    if (edits.empty()) {
        if (!IsBlank(lines.back())) put("");
        put("[" + std::string(keyPath) + "]");
        put(valueLine);
        put("");
    }
    return out;
}

std::optional<std::string> SetStoreValue(std::string_view storeBytes, std::string_view keyPath,
                                         std::string_view valueName, std::string_view valueLine)
{
    const TextEncoding encoding = EncodingOf(storeBytes);
    const std::optional<std::string> text = DecodeText(storeBytes, encoding);
    if (!text || text->find('\0') != std::string::npos) return std::nullopt;
    return EncodeText(SetRegistryValue(*text, keyPath, valueName, valueLine), encoding);
}

}  // namespace sys
