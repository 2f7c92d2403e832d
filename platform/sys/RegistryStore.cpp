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

bool ContinuesOnNextLine(std::string_view line)
{
    line = Trim(line);
    return !line.empty() && line.back() == '\\';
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

    // Where the new value line goes: [replaceBegin, replaceEnd) is replaced.
    std::size_t replaceBegin = lines.size(), replaceEnd = lines.size();
    bool keyFound = false;
    for (std::size_t i = 0; i < lines.size() && !keyFound; ++i) {
        if (!EqualsNoCase(Trim(lines[i]), keyLine)) continue;
        keyFound = true;
        std::size_t lastContent = i;
        std::string name;
        for (std::size_t j = i + 1; j < lines.size() && !IsKeyLine(lines[j]); ++j) {
            if (!Trim(lines[j]).empty()) lastContent = j;
            if (ValueName(lines[j], name) && EqualsNoCase(name, valueName)) {
                std::size_t end = j + 1;
                while (ContinuesOnNextLine(lines[end - 1]) && end < lines.size())
                    ++end;
                replaceBegin = j;
                replaceEnd = end;
                break;
            }
            while (ContinuesOnNextLine(lines[j]) && j + 1 < lines.size())
                ++j;
        }
        if (replaceBegin == lines.size()) replaceBegin = replaceEnd = lastContent + 1;
    }

    std::string out;
    out.reserve(storeText.size() + keyLine.size() + valueLine.size() + 8);
    auto append = [&](std::string_view line) {
        out.append(line);
        out += '\n';
    };
    for (std::size_t i = 0; i < replaceBegin; ++i)
        append(lines[i]);
    if (!keyFound) {
        if (!lines.empty() && !Trim(lines.back()).empty()) out += eol;
        out += keyLine + eol;
    }
    out.append(valueLine);
    out += eol;
    for (std::size_t i = replaceEnd; i < lines.size(); ++i)
        append(lines[i]);
    if (!keyFound) out += eol;
    return out;
}

}  // namespace sys
