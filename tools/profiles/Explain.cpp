#include "tools/profiles/Explain.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "tools/profiles/TextPositions.h"
#include "detect/DetectObserver.h"
#include "detect/DetectSettings.h"
#include "detect/MemorySize.h"
#include "detect/SettingElements.h"
#include "detect/TextReceiver.h"
#include "libs/engine/XmlDocument.h"
#include "settings/VideoFields.h"
#include "tools/profiles/GpuListing.h"
#include "tools/profiles/Printable.h"
#include "tools/profiles/RecordText.h"
#include "tools/profiles/WideText.h"
#include "ui/VideoPageValues.h"

namespace {

using json = nlohmann::ordered_json;

std::string Hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%04x", value);
    return text;
}

json Record(const VideoValueSet& video)
{
    json record = json::object();
    ForEachVideoField([&](const auto& field) { record[field.name] = video.*field.value; });
    return record;
}

// The record's member a setting element writes, by the member's name.
const char* FieldOf(const char* element)
{
    const char* name = "";
    ForEachVideoField([&](const auto& field) {
        if (field.elementOrder != 0 && std::strcmp(kSettingElements[field.elementOrder - 1].name, element) == 0)
            name = field.name;
    });
    return name;
}

json Adapter(IRendererDescriptor* renderer)
{
    CTextReceiver description;
    renderer->GetDescription(&description);
    return json{{"vendor", renderer->GetVendorId()},
                {"device", renderer->GetDeviceId()},
                {"description", description.m_text},
                {"videoMemory", renderer->GetVideoMemory()},
                {"maxAntialias16", renderer->GetMaxAntialias(false)},
                {"maxAntialias32", renderer->GetMaxAntialias(true)},
                {"maxAnisotropy", renderer->GetMaxAnisotropy()},
                {"waterReflections", renderer->SupportsWaterReflections()}};
}

// The document detection works on, parsed from the database's text, and
// where its elements stand in that text.
class Database {
public:
    explicit Database(std::string_view text) : m_document(engine::XmlDocument::Parse(text)), m_positions(text) {}

    // Null when the text is no XML document.
    engine::XmlDocument* Document() const { return m_document.get(); }

    // Where the element's '<' stands.
    json At(XmlNode node) const
    {
        const std::ptrdiff_t offset = m_document->SourceOffset(node) - 1;
        if (offset < 0) return json{{"line", nullptr}, {"column", nullptr}};
        const LineColumn at = m_positions.At(static_cast<std::size_t>(offset));
        return json{{"line", at.line}, {"column", at.column}};
    }
    std::string NameOf(XmlNode node) const { return m_document->NameOf(node); }
    std::string TextOf(XmlNode node) const
    {
        CTextReceiver text;
        m_document->GetText(node, &text);
        return text.m_text;
    }

private:
    struct Release {
        void operator()(engine::XmlDocument* document) const { document->Release(); }
    };
    std::unique_ptr<engine::XmlDocument, Release> m_document;
    TextPositions m_positions;
};

const char* Word(IdentityOutcome outcome)
{
    switch (outcome) {
        case IdentityOutcome::NoVendor: return "no Vendor";
        case IdentityOutcome::VendorUnreadable: return "Vendor is no decimal number";
        case IdentityOutcome::OtherVendor: return "another vendor";
        case IdentityOutcome::NoModel: return "no Model";
        case IdentityOutcome::ListEnded: return "the Model list ended at a token that is no number";
        case IdentityOutcome::NotListed: return "the device is not listed";
        case IdentityOutcome::Matched: return "matched";
    }
    return "";
}

const char* Word(SearchOutcome outcome)
{
    switch (outcome) {
        case SearchOutcome::NoPattern: return "no Search";
        case SearchOutcome::EmptyPattern: return "empty pattern";
        case SearchOutcome::BadPattern: return "does not compile";
        case SearchOutcome::NoMatch: return "no match";
        case SearchOutcome::Matched: return "matched";
        case SearchOutcome::SearchFailed: return "the search gave up";
    }
    return "";
}

const char* Word(MemoryOutcome outcome)
{
    switch (outcome) {
        case MemoryOutcome::NoSize: return "no size";
        case MemoryOutcome::NotANumber: return "not wholly a size";
        case MemoryOutcome::OutOfRange: return "does not apply";
        case MemoryOutcome::Applies: return "applies";
    }
    return "";
}

// Where and why the engine refuses the text, as the program meets it.
json Refusal(std::string_view text)
{
    if (const auto utf8 = WideToUtf8(text)) {
        const auto refusal = DiagnoseWide(text, *utf8);
        const LineColumn at = TextPositions(*utf8).At(refusal ? refusal->offset : 0);
        return json{{"line", at.line},
                    {"column", at.column},
                    {"message", refusal ? refusal->message : "the file is no XML document"}};
    }
    const auto error = engine::XmlDocument::Diagnose(text);
    const LineColumn at = TextPositions(text).At(error ? error->offset : 0);
    return json{{"line", at.line},
                {"column", at.column},
                {"message", error ? "not well-formed XML: " + error->description : "the file is no XML document"}};
}

// Why the Video page changes a field when it opens, by the field's member.
// clang-format off
const std::map<std::string, std::string> kPageReasons = {
    {"m_nResolution",     "the adapter has no such mode; the page selects the first mode it offers"},
    {"m_bDepth32",        "the mode has no refresh rate at that depth; the page checks the other depth"},
    {"m_nRefreshRate",    "the mode offers no such rate at that depth; the page selects the default entry"},
    {"m_nAntialias",      "above the greatest level the adapter offers at that depth"},
    {"m_bDetailedObjects","a distance of 0 draws no detailed objects"},
    {"m_nTextureQuality", "past the lowest quality; the page shows and stores high"},
    {"m_nLightmapQuality","past the lowest quality; the page shows and stores high"},
    {"m_bWaterReflections","the adapter draws no water reflections; the page unchecks the box"},
};
// clang-format on

// The Video page's adjustments of the detected record, field by field.
json PageSteps(const VideoValueSet& detected, const std::optional<VideoValueSet>& stored,
               IRendererDescriptor* renderer)
{
    json page = {{"modesOffered", stored.has_value()}, {"steps", json::array()}};
    if (!stored) return page;
    ForEachVideoField([&](const auto& field) {
        if (detected.*field.value == (*stored).*field.value) return;
        json step = {{"field", field.name},
                     {"from", detected.*field.value},
                     {"to", (*stored).*field.value},
                     {"why", kPageReasons.at(field.name)}};
        if (std::string(field.name) == "m_nAntialias")
            step["limit"] = GreatestAntialiasLevel(renderer, detected.depth32);
        page["steps"].push_back(std::move(step));
    });
    return page;
}

class Recorder : public IDetectObserver {
public:
    explicit Recorder(const Database& database) : m_database(database) {}
    json result = json::object();

    void OnNoProfiles() override
    {
        const XmlNode top = m_database.Document()->GetChild(m_database.Document()->GetRoot(), 0);
        result["database"] = top ? m_database.At(top) : json{{"line", nullptr}, {"column", nullptr}};
        result["database"]["message"] = "no \"Profiles\" element at the top";
    }
    void OnAdapter(std::uint32_t vendorId, std::uint32_t deviceId) override
    {
        result["identityPass"] = {{"vendor", vendorId}, {"device", deviceId}, {"profiles", json::array()}};
    }
    void OnIdentity(XmlNode profile, IdentityOutcome outcome, const std::string& token) override
    {
        json step = Profile(profile);
        step["outcome"] = Word(outcome);
        if (outcome == IdentityOutcome::ListEnded) step["token"] = token;
        result["identityPass"]["profiles"].push_back(std::move(step));
    }
    void OnDescription(const std::string& lowered) override
    {
        result["namePass"] = {{"description", lowered}, {"profiles", json::array()}};
    }
    void OnSearch(XmlNode profile, SearchOutcome outcome, const std::string& pattern,
                  const std::string& error) override
    {
        // Profiles without a pattern are no part of this pass.
        if (outcome == SearchOutcome::NoPattern) return;
        json step = Profile(profile);
        step["pattern"] = pattern;
        step["outcome"] = Word(outcome);
        if (outcome == SearchOutcome::BadPattern || outcome == SearchOutcome::SearchFailed) step["error"] = error;
        result["namePass"]["profiles"].push_back(std::move(step));
    }
    void OnFallback() override { result["fallback"] = true; }
    void OnApplyProfile(XmlNode profile) override
    {
        result["applied"] = Profile(profile);
        result["applied"]["steps"] = json::array();
    }
    void OnSetting(const SettingStep& step) override
    {
        json item = m_database.At(step.node);
        item["kind"] = "setting";
        item["element"] = step.name;
        item["text"] = m_database.TextOf(step.node);
        bool flag = false;
        for (const SettingElement& setting : SettingElements())
            if (std::string(setting.name) == step.name) {
                item["field"] = FieldOf(setting.name);
                flag = setting.flag != nullptr;
                if (setting.readAs == ReadAs::Number && step.read) item["limit"] = step.limit;
            }
        item["read"] = step.read;
        const auto value = [flag](std::uint32_t bits) { return flag ? json(bits != 0) : json(bits); };
        // A "Resolution" number is signed; the others are read into unsigned fields.
        if (step.read)
            item["value"] = std::string(step.name) == "Resolution" ? json(static_cast<std::int32_t>(step.value))
                                                                   : value(step.value);
        item["stored"] = value(step.stored);
        result["applied"]["steps"].push_back(std::move(item));
    }
    void OnVideoMemory(std::uint64_t memory) override
    {
        result["applied"]["steps"].push_back({{"kind", "videoMemory"}, {"amount", memory}});
    }
    void OnMemory(XmlNode memory, const std::string& size, MemoryOutcome outcome) override
    {
        json item = m_database.At(memory);
        item["kind"] = "memory";
        item["size"] = size;
        item["outcome"] = Word(outcome);
        if (const auto parsed = size.empty() ? std::nullopt : ParseMemorySize(size.c_str())) {
            const MemoryRange range = RangeOf(*parsed);
            item["lower"] = range.lower;
            item["upper"] = range.upper;
        }
        result["applied"]["steps"].push_back(std::move(item));
    }

private:
    json Profile(XmlNode profile) const
    {
        json item = m_database.At(profile);
        item["profile"] = m_database.NameOf(profile);
        return item;
    }
    const Database& m_database;
};

}  // namespace

nlohmann::ordered_json Explain(std::string_view text, const std::string& path, IRendererDescriptor* renderer)
{
    const Database database(text);
    Recorder recorder(database);
    json& result = recorder.result;
    result["file"] = path;
    result["adapter"] = Adapter(renderer);
    result["warnings"] = json::array();

    // As on a first start: the construction defaults, then detection; a
    // detection that fails with an error leaves the defaults.
    VideoValueSet video = kDefaultVideo;
    result["before"] = Record(video);
    if (!database.Document()) {
        result["database"] = Refusal(text);
    } else {
        try {
            detect::DetectSettings(database.Document(), renderer, video, &recorder);
        } catch (const std::exception& e) {
            result["error"] = e.what();
            video = kDefaultVideo;
        }
    }
    result["detected"] = Record(video);
    const std::optional<VideoValueSet> stored = VideoPageRecord(video, renderer);
    result["page"] = PageSteps(video, stored, renderer);
    result["after"] = stored ? Record(*stored) : json(nullptr);
    return result;
}

int ExplainStatus(const nlohmann::ordered_json& explanation)
{
    if (explanation.contains("database") || explanation.contains("error")) return 2;
    return explanation["warnings"].empty() ? 0 : 1;
}

namespace {

using json = nlohmann::ordered_json;

std::string Place(const json& item)
{
    if (!item.contains("line") || item["line"].is_null()) return "";
    return std::to_string(item["line"].get<std::size_t>()) + ":" +
           std::to_string(item["column"].get<std::size_t>()) + " ";
}

// A text of the file or of the adapter, in quotes, safe for a terminal.
std::string Quoted(const json& text)
{
    return "\"" + Printable(text.get<std::string>()) + "\"";
}

std::string Text(const json& text)
{
    return Printable(text.get<std::string>());
}

std::uint32_t Bits(const json& value)
{
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_number_integer() && value.get<std::int64_t>() < 0)
        return static_cast<std::uint32_t>(value.get<std::int32_t>());
    return value.get<std::uint32_t>();
}

std::string Readable(const json& field, const json& value)
{
    return FieldValue(field.get<std::string>(), Bits(value));
}

VideoValueSet RecordOf(const json& fields)
{
    VideoValueSet record{};
    ForEachVideoField([&]<typename T>(const VideoField<T>& field) {
        record.*field.value = fields[field.name].template get<T>();
    });
    return record;
}

void PrintSetting(std::ostream& out, const std::string& indent, const json& s)
{
    const std::string label = FieldLabel(s["field"].get<std::string>());
    out << indent << Place(s) << s["element"].get<std::string>() << ' ' << Quoted(s["text"]) << ": ";
    if (!s["read"].get<bool>()) {
        out << "not read, " << label << " stays " << Readable(s["field"], s["stored"]) << '\n';
        return;
    }
    out << label << " = " << Readable(s["field"], s["stored"]);
    if (s.contains("limit") && s["value"] != s["stored"])
        out << " (read " << s["value"] << ", capped at " << s["limit"] << ')';
    out << '\n';
}

}  // namespace

void PrintExplanation(std::ostream& out, const nlohmann::ordered_json& e)
{
    const json& a = e["adapter"];
    out << "Adapter\n"
        << "  vendor " << a["vendor"] << " (" << Hex(a["vendor"].get<std::uint32_t>()) << "), device "
        << Hex(a["device"].get<std::uint32_t>()) << '\n'
        << "  description " << Quoted(a["description"]) << '\n'
        << "  video memory " << a["videoMemory"] << " MiB\n"
        << "  antialiasing levels " << a["maxAntialias16"] << " at 16 bits, " << a["maxAntialias32"]
        << " at 32 bits\n"
        << "  greatest anisotropy " << a["maxAnisotropy"] << '\n'
        << "  water reflections " << (a["waterReflections"].get<bool>() ? "yes" : "no") << '\n';
    if (e.contains("gpus")) PrintGpus(out, e["gpus"]);
    out << "Database " << Text(e["file"]) << '\n';
    for (const json& warning : e["warnings"])
        out << "  warning: " << Text(warning) << '\n';
    if (e.contains("database"))
        out << "  " << Place(e["database"]) << "error: " << Text(e["database"]["message"])
            << "; detection changes nothing\n";

    if (e.contains("identityPass")) {
        const json& pass = e["identityPass"];
        out << "Identity pass, vendor " << Hex(pass["vendor"].get<std::uint32_t>()) << " device "
            << Hex(pass["device"].get<std::uint32_t>()) << '\n';
        for (const json& p : pass["profiles"]) {
            out << "  " << Place(p) << Text(p["profile"]) << ": " << p["outcome"].get<std::string>();
            if (p.contains("token")) out << " (" << Quoted(p["token"]) << ')';
            out << '\n';
        }
    }
    if (e.contains("namePass")) {
        const json& pass = e["namePass"];
        out << "Name pass, description " << Quoted(pass["description"]) << '\n';
        for (const json& p : pass["profiles"]) {
            out << "  " << Place(p) << Text(p["profile"]) << ' ' << Quoted(p["pattern"]) << ": "
                << p["outcome"].get<std::string>();
            if (p.contains("error")) out << " (" << Text(p["error"]) << ')';
            out << '\n';
        }
    }
    if (e.contains("error"))
        out << "Detection stopped: " << Text(e["error"]) << "; the record keeps the construction defaults\n";
    if (e.contains("fallback")) out << "No profile fits: the fallback settings\n";
    if (e.contains("applied")) {
        const json& applied = e["applied"];
        out << "Applied " << Place(applied) << Text(applied["profile"]) << ": the profile base, then\n";
        std::string indent = "  ";
        for (const json& s : applied["steps"]) {
            const std::string kind = s["kind"];
            if (kind == "videoMemory") {
                out << "  video memory " << s["amount"] << " MiB"
                    << (s["amount"] == 0 ? ": no \"Memory\" element looked at" : "") << '\n';
            } else if (kind == "memory") {
                out << "  " << Place(s) << "Memory size " << Quoted(s["size"]);
                if (s.contains("upper"))
                    out << " (" << s["lower"].get<double>() << " to " << s["upper"].get<double>() << " MiB)";
                out << ": " << s["outcome"].get<std::string>() << '\n';
                indent = s["outcome"] == "applies" ? "    " : "  ";
            } else {
                PrintSetting(out, indent, s);
            }
        }
    }

    const json& page = e["page"];
    if (!page["modesOffered"].get<bool>()) {
        out << "Video page: the adapter offers none of the game's screen modes; the program says so and ends, "
               "and nothing is stored\n";
    } else if (page["steps"].empty()) {
        out << "Video page: shows the record as it stands\n";
    } else {
        out << "Video page, as it opens:\n";
        for (const json& s : page["steps"]) {
            out << "  " << FieldLabel(s["field"].get<std::string>()) << ' ' << Readable(s["field"], s["from"])
                << " -> " << Readable(s["field"], s["to"]) << ": " << s["why"].get<std::string>();
            if (s.contains("limit")) out << " (" << s["limit"] << ')';
            out << '\n';
        }
    }

    if (e["after"].is_null()) return;
    const std::vector<KeyLine> before = VideoKeyLines(RecordOf(e["before"]));
    const std::vector<KeyLine> after = VideoKeyLines(RecordOf(e["after"]));
    out << "config.ini [Video], construction defaults -> what OK writes\n";
    for (std::size_t i = 0; i < before.size(); ++i) {
        std::string key = before[i].key;
        key.resize(22, ' ');
        out << "  " << key << before[i].value;
        if (before[i].value == after[i].value)
            out << "  (unchanged)\n";
        else
            out << " -> " << after[i].value << '\n';
    }
}
