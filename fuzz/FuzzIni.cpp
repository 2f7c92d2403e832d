// The INI document on arbitrary bytes. Beyond "no crash", the document must
// keep its promises: a refused text is one with no settings or no 8-bit text;
// an untouched document saves as the very bytes it was given; a failed read
// leaves its output alone; a set value reads back, in the same document and
// after a save and a second parse.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <variant>

#include "fuzz/FuzzSupport.h"
#include "libs/engine/Factory.h"

namespace {

struct Release {
    template <typename T>
    void operator()(T* object) const
    {
        if (object) object->Release();
    }
};
using IniPtr = std::unique_ptr<IIniFile, Release>;

IEngineFactory& Factory()
{
    static IEngineFactory* const factory = engine::NewFactory();
    return *factory;
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// The names the document refuses to write, as its documentation lists them.
bool IsWritableName(std::string_view name, std::string_view forbidden)
{
    return !name.empty() && Trim(name) == name && name.find_first_of(forbidden) == std::string_view::npos;
}
bool IsWritableSection(std::string_view name)
{
    return IsWritableName(name, "]\r\n");
}
bool IsWritableKey(std::string_view name)
{
    return IsWritableName(name, "=\r\n") && name.front() != ';' && name.front() != '#' && name.front() != '[';
}

// A section header line as the document reads one: "[name]", then nothing
// but white space or a comment.
bool IsHeader(std::string_view line)
{
    line = Trim(line);
    if (!line.starts_with('[')) return false;
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return false;
    const std::string_view rest = Trim(line.substr(close + 1));
    return rest.empty() || rest.front() == ';' || rest.front() == '#';
}

// A text the document refuses: no settings at all, or text of 16- or 32-bit
// characters: a UTF-16 or UTF-32 byte-order mark, or NULs in more than one
// byte of four of the head (up to and with the first section header, or the
// whole text). A stray NUL is an ordinary byte.
bool ShouldRefuse(std::string_view text)
{
    using namespace std::string_view_literals;
    for (std::string_view mark : {"\xFF\xFE"sv, "\xFE\xFF"sv, "\0\0\xFE\xFF"sv})
        if (text.starts_with(mark)) return true;
    std::string_view body = text;
    if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
    if (Trim(body).empty()) return true;
    std::size_t headSize = text.size();
    for (std::size_t at = text.size() - body.size(); at < text.size();) {
        const std::size_t newline = text.find('\n', at);
        const std::size_t next = newline == std::string_view::npos ? text.size() : newline + 1;
        if (IsHeader(text.substr(at, next - at))) {
            headSize = next;
            break;
        }
        at = next;
    }
    const std::string_view head = text.substr(0, headSize);
    return static_cast<std::size_t>(std::count(head.begin(), head.end(), '\0')) > head.size() / 4;
}

struct Section {
    std::string name;
    std::vector<std::string> keys;
};

// Section and key names as the lines spell them; a line before any header
// lists its key under an empty name that no header matches.
std::vector<Section> NamesOf(std::string_view text)
{
    std::vector<Section> sections(1);
    for (std::string_view line : Lines(text)) {
        const std::string_view trimmed = Trim(line);
        if (trimmed.starts_with('[')) {
            const std::size_t close = trimmed.find(']');
            if (close != std::string_view::npos) {
                sections.push_back({CName(Trim(trimmed.substr(1, close - 1))), {}});
                continue;
            }
        }
        const std::size_t equals = trimmed.find('=');
        if (equals != std::string_view::npos)
            sections.back().keys.push_back(CName(Trim(trimmed.substr(0, equals))));
    }
    return sections;
}

StringStream Saved(IIniFile& ini)
{
    StringStream stream;
    FUZZ_CHECK(ini.Save(&stream));
    return stream;
}

// Every typed read of one key; a failed read must leave its output alone, and
// the readings must agree where their types overlap.
void ReadAllTypes(IIniFile& ini, std::int32_t section, const char* key)
{
    constexpr std::uint32_t kUIntMark = 0xA5A5A5A5u;
    constexpr std::int32_t kIntMark = -0x5A5A5A5A;
    const float kFloatMark = -1234.5f;
    std::uint32_t u = kUIntMark;
    std::int32_t i = kIntMark;
    float f = kFloatMark;
    bool flag = true;
    const bool hasU = ini.GetUInt(section, key, &u);
    const bool hasI = ini.GetInt(section, key, &i);
    const bool hasF = ini.GetFloat(section, key, &f);
    const bool hasB = ini.GetBool(section, key, &flag);
    if (!hasU) FUZZ_CHECK(u == kUIntMark);
    if (!hasI) FUZZ_CHECK(i == kIntMark);
    if (!hasF) FUZZ_CHECK(std::bit_cast<std::uint32_t>(f) == std::bit_cast<std::uint32_t>(kFloatMark));
    if (hasF) FUZZ_CHECK(std::isfinite(f));
    if (hasU && u <= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
        FUZZ_CHECK(hasI && static_cast<std::uint32_t>(i) == u);
    if (hasI) FUZZ_CHECK(hasF && f == static_cast<float>(i));
    if (!hasB) FUZZ_CHECK(flag);
    if (hasB && hasI) FUZZ_CHECK(i == (flag ? 1 : 0));
}

using Value = std::variant<std::uint32_t, std::int32_t, float, bool>;

// What a set must give back: the value, or nothing for a NaN or infinity,
// which the document writes as a text no read accepts.
struct Expected {
    std::string section;  // as the set spelled it
    std::string key;
    Value value;
};

Value PickValue(Choices& choices)
{
    static constexpr std::int32_t kInts[] = {
        0, 1, -1, 20, 44100, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    static const float kFloats[] = {0.0f,
                                    -0.0f,
                                    1.0f,
                                    0.1f,
                                    1e-7f,
                                    0.75f,
                                    std::numeric_limits<float>::denorm_min(),
                                    std::numeric_limits<float>::min(),
                                    std::numeric_limits<float>::max(),
                                    -std::numeric_limits<float>::max(),
                                    std::numeric_limits<float>::infinity(),
                                    std::numeric_limits<float>::quiet_NaN()};
    const bool special = choices.Below(2) == 0;
    switch (choices.Below(4)) {
        case 0:
            return special ? static_cast<std::uint32_t>(kInts[choices.Below(std::size(kInts))])
                           : static_cast<std::uint32_t>(choices.Next());
        case 1:
            return special ? kInts[choices.Below(std::size(kInts))] : static_cast<std::int32_t>(choices.Next());
        case 2:
            return special ? kFloats[choices.Below(std::size(kFloats))]
                           : std::bit_cast<float>(static_cast<std::uint32_t>(choices.Next()));
        default: return choices.Below(2) == 0;
    }
}

bool Set(IIniFile& ini, std::int32_t section, const char* key, const Value& value)
{
    return std::visit(
        [&](auto v) {
            using T = decltype(v);
            if constexpr (std::is_same_v<T, std::uint32_t>)
                return ini.SetUInt(section, key, v);
            else if constexpr (std::is_same_v<T, std::int32_t>)
                return ini.SetInt(section, key, v);
            else if constexpr (std::is_same_v<T, float>)
                return ini.SetFloat(section, key, v);
            else
                return ini.SetBool(section, key, v);
        },
        value);
}

bool IsNonFinite(const Value& value)
{
    const float* f = std::get_if<float>(&value);
    return f != nullptr && !std::isfinite(*f);
}

// True when the key reads back as `value` with the matching Get.
bool ReadsBack(IIniFile& ini, std::int32_t section, const char* key, const Value& value)
{
    return std::visit(
        [&](auto v) {
            using T = decltype(v);
            T out{};
            bool got;
            if constexpr (std::is_same_v<T, std::uint32_t>)
                got = ini.GetUInt(section, key, &out);
            else if constexpr (std::is_same_v<T, std::int32_t>)
                got = ini.GetInt(section, key, &out);
            else if constexpr (std::is_same_v<T, float>)
                got = ini.GetFloat(section, key, &out);
            else
                got = ini.GetBool(section, key, &out);
            if constexpr (std::is_same_v<T, float>) {
                return got && std::bit_cast<std::uint32_t>(out) == std::bit_cast<std::uint32_t>(v);
            } else {
                return got && out == v;
            }
        },
        value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    IniPtr ini(Factory().ParseIni(text.data(), static_cast<std::uint32_t>(size)));

    const std::vector<Section> sections = NamesOf(text);
    if (ini) {
        FUZZ_CHECK(!ShouldRefuse(text));
        // Nothing changed: the very same bytes come back.
        FUZZ_CHECK(Saved(*ini).text == text);
        // Every key of every section, with each typed read.
        for (const Section& section : sections) {
            const std::int32_t index = ini->FindSection(section.name.c_str());
            FUZZ_CHECK(index >= -1);
            for (const std::string& key : section.keys)
                ReadAllTypes(*ini, index, key.c_str());
            ReadAllTypes(*ini, index, "NoSuchKeyHere");
        }
    } else {
        FUZZ_CHECK(ShouldRefuse(text));
        ini.reset(Factory().CreateIni());
        FUZZ_CHECK(ini != nullptr);
    }

    // Sets into the input's sections and the game's, with the input's keys and
    // the game's, and names made of whole lines (often refused).
    Choices choices(text);
    std::vector<std::string> sectionNames = {"Video", "Audio"};
    std::vector<std::string> keyNames = {"XRes", "DODrawDist", "MasterVolume", "Enabled"};
    for (const Section& section : sections) {
        sectionNames.push_back(section.name);
        keyNames.insert(keyNames.end(), section.keys.begin(), section.keys.end());
    }
    const std::vector<std::string_view> lines = Lines(text);
    if (!lines.empty()) {
        sectionNames.push_back(CName(lines[choices.Below(lines.size())]));
        keyNames.push_back(CName(lines[choices.Below(lines.size())]));
    }

    std::map<std::pair<std::string, std::string>, Expected> expected;
    const std::size_t sets = 1 + choices.Below(12);
    for (std::size_t n = 0; n < sets; ++n) {
        const std::string& sectionName = sectionNames[choices.Below(sectionNames.size())];
        const std::string& key = keyNames[choices.Below(keyNames.size())];
        const bool existed = ini->FindSection(sectionName.c_str()) != -1;
        const std::int32_t section = ini->AddSection(sectionName.c_str());
        if (section == -1) {
            FUZZ_CHECK(!existed && !IsWritableSection(sectionName));
            continue;
        }
        FUZZ_CHECK(ini->FindSection(sectionName.c_str()) == section);
        const Value value = PickValue(choices);
        const std::string before = Saved(*ini).text;
        if (!Set(*ini, section, key.c_str(), value)) {
            // Refused: a name the document cannot write back, or a float no
            // read could return. Nothing changes.
            FUZZ_CHECK(IsNonFinite(value) || !IsWritableKey(key));
            FUZZ_CHECK(Saved(*ini).text == before);
            continue;
        }
        FUZZ_CHECK(!IsNonFinite(value));
        if (ReadsBack(*ini, section, key.c_str(), value)) {
            expected.insert_or_assign({Lower(sectionName), Lower(key)}, Expected{sectionName, key, value});
        } else {
            // Only a name the document cannot write back is let go.
            FUZZ_CHECK(!IsWritableKey(key));
        }
    }

    // Saved and parsed again: every value set is still there, and the second
    // document saves as the same text.
    const std::string saved = Saved(*ini).text;
    IniPtr again(Factory().ParseIni(saved.data(), static_cast<std::uint32_t>(saved.size())));
    if (!again) {
        FUZZ_CHECK(expected.empty() && ShouldRefuse(saved));
        return 0;
    }
    for (const auto& [name, set] : expected) {
        const std::int32_t section = again->FindSection(set.section.c_str());
        FUZZ_CHECK(section != -1);
        FUZZ_CHECK(ReadsBack(*again, section, set.key.c_str(), set.value));
    }
    FUZZ_CHECK(Saved(*again).text == saved);
    return 0;
}
