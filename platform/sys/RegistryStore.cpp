#include "platform/sys/RegistryStore.h"

#include <vector>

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
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The lines of the file, each without its '\n' (a '\r' stays with the line).
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            lines.push_back(text);
            break;
        }
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return lines;
}

bool IsKeyLine(std::string_view line)
{
    line = Trim(line);
    return !line.empty() && line.front() == '[';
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
    if (Trim(storeText).empty()) storeText = "REGEDIT4\n";
    std::vector<std::string_view> lines = SplitLines(storeText);
    const bool crlf = !lines.empty() && !lines.front().empty() && lines.front().back() == '\r';
    const std::string eol = crlf ? "\r\n" : "\n";
    const std::string keyLine = "[" + std::string(keyPath) + "]";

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
        if (!EqualsNoCase(Trim(lines[i]), keyLine)) continue;
        std::size_t insertAt = i + 1;
        bool assigned = false;
        std::string name;
        std::size_t j = i + 1;
        for (; j < lines.size() && !IsKeyLine(lines[j]); ++j) {
            const std::size_t first = j;
            while (ContinuesOnNextLine(lines[j]) && j + 1 < lines.size() && !IsKeyLine(lines[j + 1]))
                ++j;
            if (!Trim(lines[first]).empty()) insertAt = ContinuesOnNextLine(lines[j]) ? first : j + 1;
            if (ValueName(lines[first], name) && EqualsNoCase(name, valueName)) {
                edits.push_back({first, j + 1, !assigned});
                assigned = true;
            }
        }
        if (!assigned) edits.push_back({insertAt, insertAt, true});
        i = j - 1;  // the next key line
    }

    std::string out;
    out.reserve(storeText.size() + keyLine.size() + valueLine.size() + 8);
    auto appendValue = [&] {
        out.append(valueLine);
        out += eol;
    };
    auto edit = edits.begin();
    for (std::size_t i = 0; i < lines.size();) {
        if (edit != edits.end() && i == edit->begin) {
            if (edit->value) appendValue();
            i = edit->end;
            ++edit;
            continue;
        }
        out.append(lines[i]);
        out += '\n';
        ++i;
    }
    for (; edit != edits.end(); ++edit)  // a key whose last line ends the file
        appendValue();
    if (edits.empty()) {
        if (!out.empty() && !Trim(lines.back()).empty()) out += eol;
        out += keyLine + eol;
        appendValue();
        out += eol;
    }
    return out;
}

}  // namespace sys
