#include "tools/profiles/check/Check.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <vector>
#include <string>
#include <utility>

#include "detect/MemorySize.h"
#include "detect/ParseUnsigned.h"
#include "detect/ProfileKeys.h"
#include "record/SettingElements.h"
#include "detect/TextReceiver.h"
#include "libs/engine/PugiXmlDocument.h"
#include "tools/profiles/shared/NearestName.h"
#include "tools/profiles/shared/RefusalCost.h"

namespace {

// The longest description a renderer hands over (a Vulkan device name).
constexpr std::size_t kProbeLength = 255;
// Above every amount of video memory a renderer reports in MiB.
constexpr std::uint64_t kAllMemory = 0xFFFFFFFFu;

std::string Hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04x", value);
    return text;
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// A list in a finding, cut to a readable line: the first few, then how many
// more and how many in all.
std::string CutList(const std::vector<std::string>& items)
{
    constexpr std::size_t kShown = 8;
    std::string text;
    for (std::size_t i = 0; i < items.size() && i < kShown; ++i)
        text += (i ? ", " : "") + items[i];
    if (items.size() > kShown)
        text += " and " + std::to_string(items.size() - kShown) + " more (" + std::to_string(items.size()) +
                " in all)";
    return text;
}

class Checker {
public:
    explicit Checker(const engine::XmlParseResult& parse)
        : m_parse(parse), m_text(parse.Text()), m_document(parse.Document())
    {
    }

    std::vector<Finding> Run();

private:
    void Add(Severity severity, std::ptrdiff_t offset, std::string text)
    {
        std::optional<engine::LineColumn> at;
        if (offset >= 0) at = m_parse.At(static_cast<std::size_t>(offset));
        m_findings.push_back({at, severity, std::move(text)});
    }
    // An element's own '<'.
    std::ptrdiff_t ElementAt(XmlNode node) const
    {
        const std::ptrdiff_t name = m_document->SourceOffset(node);
        return name > 0 ? name - 1 : name;
    }
    // Its text, else the element.
    std::ptrdiff_t TextAt(XmlNode node) const
    {
        const std::ptrdiff_t text = m_document->TextOffset(node);
        return text >= 0 ? text : ElementAt(node);
    }
    std::ptrdiff_t AttributeAt(XmlNode node, std::string_view name) const;
    std::string Text(XmlNode node)
    {
        CTextReceiver text;
        m_document->GetText(node, &text);
        return std::move(text.m_text);
    }
    std::string Where(XmlNode node) const
    {
        const std::ptrdiff_t offset = ElementAt(node);
        if (offset < 0) return "";
        return " (line " + std::to_string(m_parse.At(static_cast<std::size_t>(offset)).line) + ")";
    }

    void CheckProfile(XmlNode profile);
    void CheckChildren(XmlNode element, std::vector<XmlNode>* memories);
    void CheckSettings(XmlNode element);
    void CheckIdentity(XmlNode profile);
    std::optional<std::uint32_t> CheckVendor(XmlNode vendor);
    std::vector<std::uint32_t> CheckModelList(XmlNode model);
    void CheckPairsTaken(XmlNode profile, std::uint32_t vendorId, const std::vector<std::uint32_t>& devices);
    void CheckSearch(XmlNode profile);
    void CheckMemory(XmlNode memory);
    void CheckLoweredEscapes(XmlNode search, const std::string& written, const std::string& lowered);

    const engine::XmlParseResult& m_parse;
    // Where offsets point: the file's text, or its UTF-8 form.
    std::string_view m_text;
    engine::PugiXmlDocument* m_document;
    std::vector<Finding> m_findings;
    // Every vendor and device pair seen so far, with the profile listing it first.
    std::map<std::pair<std::uint32_t, std::uint32_t>, XmlNode> m_pairs;

public:
    CheckSummary m_summary;
};

std::vector<Finding> Checker::Run()
{
    if (const auto& refusal = m_parse.Refusal()) {
        Add(Severity::Error, static_cast<std::ptrdiff_t>(refusal->offset),
            refusal->message + RefusalCost(*refusal));
        return std::move(m_findings);
    }
    const XmlNode profiles = m_document->FindChild(m_document->GetRoot(), "Profiles");
    if (!profiles) {
        const XmlNode top = m_document->GetChild(m_document->GetRoot(), 0);
        Add(Severity::Error, top ? ElementAt(top) : -1,
            "no \"Profiles\" element at the top; detection changes nothing");
        return std::move(m_findings);
    }
    const std::uint32_t count = m_document->GetChildCount(profiles);
    if (count == 0)
        Add(Severity::Error, ElementAt(profiles),
            "the database has no profiles; every adapter gets the fallback settings");
    for (std::uint32_t index = 0; index < count; ++index)
        CheckProfile(m_document->GetChild(profiles, index));
    m_summary.profiles = count;
    m_summary.devices = m_pairs.size();
    SortByPosition(m_findings);
    return std::move(m_findings);
}

void Checker::CheckProfile(XmlNode profile)
{
    std::vector<XmlNode> memories;
    CheckChildren(profile, &memories);
    CheckSettings(profile);
    CheckIdentity(profile);
    CheckSearch(profile);
    for (const XmlNode memory : memories) {
        CheckMemory(memory);
        CheckChildren(memory, nullptr);
        CheckSettings(memory);
    }
}

// Unknown names, repeats that are never read, "Memory" where it is never
// looked at. A profile's "Memory" elements go to `memories`; without it the
// element is a "Memory" element itself.
void Checker::CheckChildren(XmlNode element, std::vector<XmlNode>* memories)
{
    // Names detection reads in a profile, and in a "Memory" element.
    static const std::vector<std::string> kInMemory = [] {
        std::vector<std::string> names;
        for (const SettingElement& setting : SettingElements())
            names.emplace_back(setting.name);
        return names;
    }();
    static const std::vector<std::string> kInProfile = [] {
        std::vector<std::string> names = {"Vendor", "Model", "Search", "Memory"};
        names.insert(names.end(), kInMemory.begin(), kInMemory.end());
        return names;
    }();
    const bool isMemory = memories == nullptr;
    const std::vector<std::string>& known = isMemory ? kInMemory : kInProfile;

    std::vector<std::string> seen;
    const std::string where = isMemory ? "a \"Memory\" element" : "a profile";
    for (XmlNode child = m_document->FirstChildElement(element); child; child = m_document->NextElement(child)) {
        const std::string name = m_document->NameOf(child);
        if (isMemory && (name == "Memory" || name == "Vendor" || name == "Model" || name == "Search")) {
            Add(Severity::Warning, ElementAt(child),
                Quoted(name) + " inside a \"Memory\" element is never looked at");
            continue;
        }
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            std::string text = "unknown element " + Quoted(name) + " in " + where + "; detection ignores it";
            if (const auto nearest = NearestName(name, known)) text += " (did you mean " + Quoted(*nearest) + "?)";
            Add(Severity::Warning, ElementAt(child), text);
            continue;
        }
        if (name == "Memory") {
            memories->push_back(child);
            continue;
        }
        if (std::find(seen.begin(), seen.end(), name) != seen.end())
            Add(Severity::Warning, ElementAt(child),
                "a second " + Quoted(name) + " in " + where + " is never read; the first one counts");
        else
            seen.push_back(name);
    }
}

// Each setting as detection reads it: the first element of its name.
void Checker::CheckSettings(XmlNode element)
{
    for (const SettingElement& setting : SettingElements()) {
        const XmlNode node = m_document->FindChild(element, setting.name);
        if (!node) continue;
        const std::string text = Text(node);
        const std::string named = Quoted(setting.name) + " " + Quoted(text);
        switch (setting.readAs) {
            case ReadAs::Presence:
                if (text.find_first_not_of(" \t\r\n") != std::string::npos)
                    Add(Severity::Warning, TextAt(node),
                        named + ": only the element's presence counts, its text is never read");
                break;
            case ReadAs::Boolean: {
                bool value = false;
                if (!m_document->GetBool(node, &value))
                    Add(Severity::Error, TextAt(node),
                        named + " is no boolean (1, 0, true, false); the setting keeps its value");
                break;
            }
            case ReadAs::ScreenMode:
            case ReadAs::Number: {
                std::int32_t value = 0;
                if (!m_document->GetInt(node, &value, 10)) {
                    Add(Severity::Error, TextAt(node),
                        named + " is no decimal number of 32 bits; the setting keeps its value");
                    break;
                }
                const auto bits = static_cast<std::uint32_t>(value);
                if (setting.readAs == ReadAs::ScreenMode) {
                    if (bits > 2)
                        Add(Severity::Warning, TextAt(node),
                            named + " is no screen mode (0, 1, 2); detection makes it " +
                                std::to_string(ScreenModeOf(value)));
                } else if (setting.limit == Limit::Fixed && bits > setting.fixedLimit) {
                    Add(Severity::Warning, TextAt(node),
                        named + " is above its limit " + std::to_string(setting.fixedLimit) +
                            "; detection makes it " + std::to_string(setting.fixedLimit));
                } else if (setting.limit != Limit::Fixed && value < 0) {
                    Add(Severity::Warning, TextAt(node),
                        named + " reads as " + std::to_string(bits) +
                            "; detection makes it the adapter's greatest value");
                }
                break;
            }
        }
    }
}

// "Vendor" and "Model": numbers that detection cannot read, tokens that end
// the list, and profiles whose every pair an earlier profile already takes.
void Checker::CheckIdentity(XmlNode profile)
{
    const XmlNode vendor = m_document->FindChild(profile, "Vendor");
    const XmlNode model = m_document->FindChild(profile, "Model");
    if (vendor && !model)
        Add(Severity::Warning, ElementAt(vendor),
            "\"Vendor\" without \"Model\": the profile is never matched by its ids");
    if (model && !vendor)
        Add(Severity::Warning, ElementAt(model),
            "\"Model\" without \"Vendor\": the profile is never matched by its ids");
    if (!vendor && !m_document->FindChild(profile, "Search"))
        Add(Severity::Warning, ElementAt(profile),
            "the profile has neither \"Vendor\" nor \"Search\"; it is never applied");
    if (!vendor) return;

    const std::optional<std::uint32_t> vendorId = CheckVendor(vendor);
    if (!model) return;
    const std::vector<std::uint32_t> devices = CheckModelList(model);
    if (vendorId && !devices.empty()) CheckPairsTaken(profile, *vendorId, devices);
}

// The vendor id as detection reads it, none when it cannot.
std::optional<std::uint32_t> Checker::CheckVendor(XmlNode vendor)
{
    std::int32_t vendorNumber = 0;
    if (m_document->GetInt(vendor, &vendorNumber, 10)) return static_cast<std::uint32_t>(vendorNumber);
    const std::string text = Text(vendor);
    const bool digits = !text.empty() && text.find_first_not_of("+-0123456789 \t\r\n") == std::string::npos;
    Add(Severity::Error, TextAt(vendor),
        "\"Vendor\" " + Quoted(text) +
            (digits ? " does not fit in 32 bits (the document reads -2147483648 to 2147483647)"
                    : " is no decimal number") +
            "; the profile is never matched by its ids");
    return std::nullopt;
}

// The device ids detection reads from the list, up to a token that ends it.
std::vector<std::uint32_t> Checker::CheckModelList(XmlNode model)
{
    const std::string list = Text(model);
    const std::ptrdiff_t listAt = m_document->TextOffset(model);
    std::vector<std::uint32_t> devices;
    std::size_t from = 0;
    bool ended = false;
    std::string endedBy;
    std::ptrdiff_t endedAt = -1;
    std::vector<std::string> lost;
    ForEachModelToken(list, [&](const std::string& token) {
        const std::size_t at = list.find(token, from);
        from = at + token.size();
        const std::ptrdiff_t offset = listAt >= 0 ? listAt + static_cast<std::ptrdiff_t>(at) : ElementAt(model);
        std::uint32_t device = 0;
        if (ended) {
            if (ParseUnsigned(token.c_str(), 16, &device)) lost.push_back(Hex(device));
            return true;
        }
        if (!ParseUnsigned(token.c_str(), 16, &device)) {
            ended = true;
            endedBy = token;
            endedAt = offset;
            return true;
        }
        bool overflow = false;
        const char* end = nullptr;
        StrToUL32(token.c_str(), &end, 16, &overflow);
        if (overflow)
            Add(Severity::Error, offset,
                "\"Model\" token " + Quoted(token) + " does not fit in 32 bits; it reads as ffffffff");
        devices.push_back(device);
        return true;
    });
    if (ended) {
        std::string text = "\"Model\" token " + Quoted(endedBy) + " is no hexadecimal number: the list ends here";
        if (!lost.empty())
            text += std::string(", and device") + (lost.size() > 1 ? "s " : " ") + CutList(lost) +
                    (lost.size() > 1 ? " are" : " is") + " never matched by ids";
        Add(Severity::Error, endedAt, text);
    }
    return devices;
}

// A profile whose every pair an earlier profile lists is never matched by its ids.
void Checker::CheckPairsTaken(XmlNode profile, std::uint32_t vendorId, const std::vector<std::uint32_t>& devices)
{
    std::set<XmlNode> earlier;
    bool anyNew = false;
    for (std::uint32_t device : devices) {
        const auto [entry, inserted] = m_pairs.try_emplace({vendorId, device}, profile);
        if (inserted || entry->second == profile)
            anyNew = true;
        else
            earlier.insert(entry->second);
    }
    if (anyNew) return;
    std::vector<std::string> names;
    for (XmlNode node : earlier)
        names.push_back(Quoted(m_document->NameOf(node)) + Where(node));
    Add(Severity::Warning, ElementAt(profile),
        "profile " + Quoted(m_document->NameOf(profile)) +
            " is never matched by its ids: every vendor and device pair it lists is listed earlier, by " +
            CutList(names));
}

// What an escape means as written, and as lower-casing makes it, for the
// escapes whose meaning changes with the case of their letter.
struct EscapeMeaning {
    char letter;
    const char* written;
    const char* lowered;
};
// clang-format off
constexpr EscapeMeaning kCaseEscapes[] = {
    {'S', "a character that is no white space",          "white space"},
    {'D', "a character that is no digit",                "a digit"},
    {'W', "a character that is no word character",       "a word character"},
    {'B', "a place that is no word boundary",            "a word boundary"},
    {'A', "the start of the description",                "the bell character"},
    {'Z', "the end, or before a final line break",       "the very end of the description"},
    {'G', "where the last match ended",                  "a back-reference"},
    {'P', "a character outside the property",            "a character of the property"},
    {'H', "a character that is no horizontal space",     "horizontal space"},
    {'V', "a character that is no vertical space",       "vertical space"},
    {'N', "a character that is no line break",           "a line break"},
    {'X', "a whole grapheme",                            "a hexadecimal character code"},
    {'C', "any single byte",                             "a control character"},
    {'R', "any line break",                              "a carriage return"},
    {'K', "a reset of the match's start",                "a named back-reference"},
    {'Q', "the start of a quoted run",                   "an unknown escape"},
    {'E', "the end of a quoted run",                     "the escape character"},
    {'L', "lower case up to \\E",                        "the next character in lower case"},
    {'U', "upper case up to \\E",                        "the next character in upper case"},
};
// clang-format on

// Detection lowers a pattern before it compiles it: "\S" becomes "\s", which
// means the opposite. Each such escape is reported at its place, with what
// it meant, what it now means and the pattern detection really compiles.
void Checker::CheckLoweredEscapes(XmlNode search, const std::string& written, const std::string& lowered)
{
    const std::ptrdiff_t textAt = m_document->TextOffset(search);
    for (std::size_t i = 0; i + 1 < written.size(); ++i) {
        if (written[i] != '\\') continue;
        const char letter = written[++i];
        if (letter < 'A' || letter > 'Z') continue;
        std::string text = "\"Search\" escape \\" + std::string(1, letter) + " becomes \\" +
                           static_cast<char>(letter - 'A' + 'a') + " when detection lowers the pattern";
        for (const EscapeMeaning& m : kCaseEscapes)
            if (m.letter == letter) text += ": it meant " + std::string(m.written) + ", it now means " + m.lowered;
        text += "; detection compiles " + Quoted(lowered);
        Add(Severity::Warning, textAt >= 0 ? textAt + static_cast<std::ptrdiff_t>(i - 1) : ElementAt(search),
            text);
    }
}

// "Search": a pattern that does not compile, or that a description can make
// the search give up on.
void Checker::CheckSearch(XmlNode profile)
{
    const XmlNode search = m_document->FindChild(profile, "Search");
    if (!search) return;
    std::string pattern = Text(search);
    ++m_summary.patterns;
    if (pattern.empty()) {
        Add(Severity::Warning, ElementAt(search), "empty \"Search\": it never matches");
        return;
    }
    const std::string written = pattern;
    LowerClassic(pattern);
    CheckLoweredEscapes(search, written, pattern);
    boost::regex expression;
    std::string error;
    if (!CompileSearch(pattern, expression, &error)) {
        Add(Severity::Error, TextAt(search),
            "\"Search\" pattern does not compile: " + error + "; the profile is passed over in the name pass");
        return;
    }
    // Probes: runs of the pattern's first two letters or digits, and of '0'
    // when it names digits, as long as the longest description, ending in a
    // byte no pattern names. Runs that a pattern matches over and over are
    // where backtracking explodes.
    std::string letters;
    for (char c : pattern)
        if (((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) && letters.find(c) == std::string::npos &&
            letters.size() < 2)
            letters += c;
    if ((pattern.find("\\d") != std::string::npos || pattern.find("0-9") != std::string::npos) &&
        letters.find('0') == std::string::npos)
        letters += '0';
    for (char c : letters) {
        std::string probe(kProbeLength - 1, c);
        probe += '\x01';
        try {
            boost::regex_search(probe, expression);
        } catch (const std::exception& e) {
            Add(Severity::Error, TextAt(search),
                "\"Search\" pattern exceeds the regular-expression engine's limits on a description of " +
                    std::to_string(kProbeLength - 1) + " '" + std::string(1, c) + "': " + e.what() +
                    "; detection would stop there and the program keep its defaults");
            return;
        }
    }
}

// The "size" of a "Memory" element, as detection judges it.
void Checker::CheckMemory(XmlNode memory)
{
    CTextReceiver size;
    const std::ptrdiff_t at = AttributeAt(memory, "size");
    if (!m_document->GetAttribute(memory, "size", &size) || size.m_text.empty()) {
        Add(Severity::Error, at >= 0 ? at : ElementAt(memory), "\"Memory\" without a size never applies");
        return;
    }
    const std::string text = Quoted(size.m_text);
    const std::optional<MemorySize> parsed = ParseMemorySize(size.m_text.c_str());
    if (!parsed) {
        Add(Severity::Error, at,
            "\"Memory\" size " + text + " is not wholly '<N' or 'N' (no white space, no unit); it never applies");
        return;
    }
    // The smallest amount the size can cover is the likeliest to apply.
    if (!MemorySizeMatches(*parsed, parsed->upTo ? 1 : std::max<std::uint64_t>(parsed->n, 1))) {
        Add(Severity::Error, at, "\"Memory\" size " + text + " covers no video memory; it never applies");
        return;
    }
    if (MemorySizeMatches(*parsed, 1) && MemorySizeMatches(*parsed, kAllMemory))
        Add(Severity::Warning, at,
            "\"Memory\" size " + text + " reads as <" + std::to_string(parsed->n) +
                " and applies to every adapter");
}

// The attribute's value in the element's start tag, found in the text.
std::ptrdiff_t Checker::AttributeAt(XmlNode node, std::string_view name) const
{
    const std::ptrdiff_t start = ElementAt(node);
    if (start < 0) return -1;
    char quote = 0;
    for (std::size_t i = static_cast<std::size_t>(start) + 1; i < m_text.size(); ++i) {
        const char c = m_text[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
            continue;
        }
        if (c == '>') break;
        if (m_text.compare(i, name.size(), name) != 0 ||
            (m_text[i - 1] != ' ' && m_text[i - 1] != '\t' && m_text[i - 1] != '\n' && m_text[i - 1] != '\r'))
            continue;
        const std::size_t value = m_text.find_first_of("\"'", i + name.size());
        return value == std::string_view::npos ? static_cast<std::ptrdiff_t>(i)
                                               : static_cast<std::ptrdiff_t>(value + 1);
    }
    return -1;
}

}  // namespace

std::vector<Finding> CheckProfiles(std::string_view text, CheckSummary* summary)
{
    const engine::XmlParseResult parse = engine::PugiXmlDocument::Parse(text);
    Checker checker(parse);
    std::vector<Finding> findings = checker.Run();
    if (summary) *summary = checker.m_summary;
    return findings;
}
