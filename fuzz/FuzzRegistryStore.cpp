// The registry store on arbitrary file bytes, as OK sets FirstRun in it: a
// store another tool left (UTF-8 or UTF-16, keys, values continued over
// lines, comments, LF, CRLF or CR line ends). Beyond "no crash":
// - a store is refused exactly when its bytes are no text of one encoding
//   (not whole UTF-16 after a byte-order mark, or a NUL anywhere);
// - what is written is a text of the store's own encoding, without a NUL;
// - setting the value once more changes nothing;
// - every copy of the key holds the value once, and nothing else moves:
//   the lines written are the store's own, byte for byte with their line
//   ends, with only the key's own assignments of the value taken out and the
//   value line put in, or the key added at the end; a line put in ends as
//   the line before it (and a last line without a line end gets the
//   store's, its first one's); an empty line that lines taken out leave
//   after a lone CR ends in CRLF, not LF, so the two stay two lines.
// The model below reads the lines on its own, from the .reg rules.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/sys/RegistryStore.h"
#include "platform/sys/Utf16Text.h"

namespace {

constexpr std::string_view kKeyPath = "HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen";

struct Line {
    std::string_view text, end;
};

std::vector<Line> LinesWithEnds(std::string_view text)
{
    std::vector<Line> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        const std::size_t endSize = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
        lines.push_back({text.substr(start, i - start), text.substr(i, endSize)});
        i += endSize - 1;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back({text.substr(start), {}});
    return lines;
}

std::string_view Blankless(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool SameLetters(std::string_view a, std::string_view b)
{
    auto lower = [](char c) { return 'A' <= c && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// A key line opens a key: "[name]", then blanks or a comment; a line that
// starts with '[' and says no name still ends the key before it.
enum class KeyLine { None, Other, Ours };
KeyLine KindOf(std::string_view line)
{
    line = Blankless(line);
    if (!line.starts_with('[')) return KeyLine::None;
    for (std::size_t close = 1; close < line.size(); ++close) {
        if (line[close] != ']') continue;
        const std::string_view rest = Blankless(line.substr(close + 1));
        if (rest.empty() || rest.starts_with(';'))
            return SameLetters(line.substr(1, close - 1), kKeyPath) ? KeyLine::Ours : KeyLine::Other;
    }
    return KeyLine::Other;
}

// "Name"=..., the name with its escapes taken out.
bool Assigns(std::string_view line, std::string_view name)
{
    line = Blankless(line);
    if (!line.starts_with('"')) return false;
    std::string unescaped;
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (line[i] == '"') return SameLetters(unescaped, name) && Blankless(line.substr(i + 1)).starts_with('=');
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        unescaped += line[i];
    }
    return false;
}

bool Continues(std::string_view line)
{
    line = Blankless(line);
    return !line.empty() && line.front() != ';' && line.back() == '\\';
}

// Whether the text's own characters are whole: UTF-16 after its mark pairs
// every surrogate; no text holds a NUL.
bool IsOneEncoding(std::string_view bytes)
{
    const bool little = bytes.starts_with("\xFF\xFE"), big = bytes.starts_with("\xFE\xFF");
    if (!little && !big) return bytes.find('\0') == std::string_view::npos;
    if (bytes.size() % 2 != 0) return false;
    bool highBefore = false;
    for (std::size_t i = 2; i < bytes.size(); i += 2) {
        const auto b0 = static_cast<unsigned char>(bytes[i]), b1 = static_cast<unsigned char>(bytes[i + 1]);
        const unsigned unit = little ? b0 | b1 << 8 : b1 | b0 << 8;
        const bool high = unit >= 0xD800 && unit < 0xDC00, low = unit >= 0xDC00 && unit < 0xE000;
        if (unit == 0 || low != highBefore || (high && highBefore)) return false;
        highBefore = high;
    }
    return !highBefore;
}

// Which lines of the store before setting the value go: in a copy of the
// key, each line that assigns the value and starts no continuation of the
// line before it, with the lines it goes on over.
std::vector<bool> Dropped(const std::vector<Line>& lines, std::string_view name)
{
    std::vector<bool> dropped(lines.size(), false);
    bool inKey = false, continued = false, dropping = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const KeyLine kind = KindOf(lines[i].text);
        if (kind != KeyLine::None) {
            inKey = kind == KeyLine::Ours;
            continued = dropping = false;
            continue;
        }
        if (!continued) dropping = inKey && Assigns(lines[i].text, name);
        dropped[i] = dropping;
        continued = Continues(lines[i].text);
    }
    return dropped;
}

// The lines before and after, walked together: a line kept is the same on
// both sides, its line end too (but that a last line without one may gain
// the store's); a dropped line is not there after; each copy of the key has
// the value line put in once, ending as the line before it or as the lines
// it replaces; what is left after is the key added at the end.
void CheckLines(std::string_view before, std::string_view after, std::string_view name, std::string_view value)
{
    const std::vector<Line> old = LinesWithEnds(before), now = LinesWithEnds(after);
    std::string_view eol = "\n";
    for (const Line& line : old)
        if (!line.end.empty()) {
            eol = line.end;
            break;
        }
    const std::string keyLine = "[" + std::string(kKeyPath) + "]";
    bool blank = true;
    for (const Line& line : old)
        blank = blank && Blankless(line.text).empty();
    if (blank) {
        const std::vector<std::string_view> fresh = {"REGEDIT4", "", keyLine, value, ""};
        FUZZ_CHECK(now.size() == fresh.size());
        for (std::size_t k = 0; k < now.size(); ++k)
            FUZZ_CHECK(now[k].text == fresh[k] && now[k].end == eol);
        return;
    }

    const std::vector<bool> dropped = Dropped(old, name);
    std::size_t i = 0, j = 0, copies = 0, values = 0;
    std::vector<std::string_view> droppedEnds;  // of the lines taken out since the last one kept
    bool inKey = false;
    auto copyEnds = [&] { FUZZ_CHECK(!inKey || values == 1); };
    while (j < now.size()) {
        if (i < old.size() && dropped[i]) {
            droppedEnds.push_back(old[i].end);
            ++i;
            continue;
        }
        const bool kept = i < old.size() && now[j].text == old[i].text;
        if (!kept && inKey && now[j].text == value) {
            const bool replaces =
                std::find(droppedEnds.begin(), droppedEnds.end(), now[j].end) != droppedEnds.end();
            FUZZ_CHECK(now[j].end == (j > 0 ? now[j - 1].end : eol) || replaces);
            FUZZ_CHECK(!now[j].end.empty() || j + 1 == now.size());
            ++values;
            ++j;
            continue;
        }
        if (i == old.size()) break;
        FUZZ_CHECK(kept);
        const bool cutShort = old[i].end.empty() && i + 1 == old.size() && now[j].end == eol;
        const bool keptApart =
            j > 0 && now[j - 1].end == "\r" && old[i].text.empty() && old[i].end == "\n" && now[j].end == "\r\n";
        FUZZ_CHECK(now[j].end == old[i].end || cutShort || keptApart);
        if (const KeyLine kind = KindOf(old[i].text); kind != KeyLine::None) {
            copyEnds();
            inKey = kind == KeyLine::Ours;
            copies += inKey;
            values = 0;
        }
        droppedEnds.clear();
        ++i;
        ++j;
    }
    while (i < old.size() && dropped[i])
        ++i;
    FUZZ_CHECK(i == old.size());
    copyEnds();
    if (copies > 0) {
        FUZZ_CHECK(j == now.size());
        return;
    }
    // No copy of the key: it is added at the end, after a blank line unless
    // the store ended in one.
    std::vector<std::string_view> added = {keyLine, value, ""};
    if (!Blankless(old.back().text).empty()) added.insert(added.begin(), "");
    FUZZ_CHECK(j > 0 && now.size() - j == added.size());
    for (std::size_t k = 0; k < added.size(); ++k)
        FUZZ_CHECK(now[j + k].text == added[k] && now[j + k].end == now[j - 1].end);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The name in any case, as another editor may have spelled the key's.
    Choices choices(bytes);
    std::string name = "FirstRun";
    for (char& c : name)
        if (choices.Below(2) == 0) c = static_cast<char>(c ^ 0x20);
    const std::string value = "\"" + name + "\"=dword:00000000";

    const std::optional<std::string> written = sys::SetStoreValue(bytes, kKeyPath, name, value);
    FUZZ_CHECK(written.has_value() == IsOneEncoding(bytes));
    if (!written) return 0;
    FUZZ_CHECK(IsOneEncoding(*written));
    FUZZ_CHECK(sys::EncodingOf(*written) == sys::EncodingOf(bytes));
    FUZZ_CHECK(sys::SetStoreValue(*written, kKeyPath, name, value) == written);

    const sys::TextEncoding encoding = sys::EncodingOf(bytes);
    const std::optional<std::string> before = sys::DecodeText(bytes, encoding);
    const std::optional<std::string> after = sys::DecodeText(*written, encoding);
    FUZZ_CHECK(before && after);
    CheckLines(*before, *after, name, value);
    return 0;
}
