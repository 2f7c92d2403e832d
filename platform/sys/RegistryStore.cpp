#include "platform/sys/RegistryStore.h"

#include <cctype>
#include <vector>

namespace sys {
namespace {

// Registry key and value names compare without regard to ASCII case.
bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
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

    // The lines [begin, end) of each assignment of the value in the key: the
    // first is replaced, any further one dropped, so that the key holds the
    // value once. Without one, the value goes after the key's last line
    // that is not blank; before it, when that line still asks for one more
    // (a continuation cut short), which would swallow the new line.
    struct Lines {
        std::size_t begin, end;
    };
    std::vector<Lines> assignments;
    std::size_t insertAt = lines.size();
    bool keyFound = false;
    for (std::size_t i = 0; i < lines.size() && !keyFound; ++i) {
        if (!EqualsNoCase(Trim(lines[i]), keyLine)) continue;
        keyFound = true;
        insertAt = i + 1;
        std::string name;
        for (std::size_t j = i + 1; j < lines.size() && !IsKeyLine(lines[j]); ++j) {
            const std::size_t first = j;
            while (ContinuesOnNextLine(lines[j]) && j + 1 < lines.size() && !IsKeyLine(lines[j + 1]))
                ++j;
            if (!Trim(lines[first]).empty()) insertAt = ContinuesOnNextLine(lines[j]) ? first : j + 1;
            if (ValueName(lines[first], name) && EqualsNoCase(name, valueName))
                assignments.push_back({first, j + 1});
        }
    }
    if (!assignments.empty()) insertAt = assignments.front().begin;

    std::string out;
    out.reserve(storeText.size() + keyLine.size() + valueLine.size() + 8);
    auto appendValue = [&] {
        if (!keyFound) {
            if (!out.empty() && !Trim(lines.back()).empty()) out += eol;
            out += keyLine + eol;
        }
        out.append(valueLine);
        out += eol;
        if (!keyFound) out += eol;
    };
    auto assignment = assignments.begin();
    for (std::size_t i = 0; i < lines.size();) {
        if (i == insertAt) appendValue();
        if (assignment != assignments.end() && i == assignment->begin) {
            i = assignment->end;
            ++assignment;
            continue;
        }
        out.append(lines[i]);
        out += '\n';
        ++i;
    }
    if (insertAt == lines.size()) appendValue();
    return out;
}

}  // namespace sys
