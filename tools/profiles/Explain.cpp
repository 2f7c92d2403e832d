#include "tools/profiles/Explain.h"

#include <cstdio>
#include <cstring>
#include <exception>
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

class Recorder : public IDetectObserver {
public:
    explicit Recorder(const Database& database) : m_database(database) {}
    json result = json::object();

    void OnNoProfiles() override { result["database"] = "the document has no \"Profiles\" element at the top"; }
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
        result["steps"] = json::array();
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
        result["steps"].push_back(std::move(item));
    }
    void OnVideoMemory(std::uint64_t memory) override
    {
        result["steps"].push_back({{"kind", "videoMemory"}, {"amount", memory}});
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
        result["steps"].push_back(std::move(item));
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
    result["profiles"] = path;
    result["adapter"] = Adapter(renderer);

    // As on a first start: the construction defaults, then detection; a
    // detection that fails with an error leaves the defaults.
    VideoValueSet video = kDefaultVideo;
    result["before"] = Record(video);
    if (!database.Document()) {
        result["database"] = "the file is no XML document";
        result["detected"] = false;
    } else {
        try {
            result["detected"] = detect::DetectSettings(database.Document(), renderer, video, &recorder);
        } catch (const std::exception& e) {
            result["detected"] = false;
            result["error"] = e.what();
            video = kDefaultVideo;
        }
    }
    result["after"] = Record(video);
    return result;
}

namespace {

using json = nlohmann::ordered_json;

std::string Place(const json& item)
{
    if (!item.contains("line") || item["line"].is_null()) return "";
    return std::to_string(item["line"].get<std::size_t>()) + ":" +
           std::to_string(item["column"].get<std::size_t>()) + " ";
}

// A text of the file or of the adapter as it stands, in quotes.
std::string Quoted(const json& text)
{
    return "\"" + text.get<std::string>() + "\"";
}

std::string Value(const json& value)
{
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    return value.dump();
}

}  // namespace

void PrintExplanation(std::ostream& out, const nlohmann::ordered_json& e)
{
    const json& a = e["adapter"];
    out << "Adapter\n"
        << "  vendor " << a["vendor"] << " (" << Hex(a["vendor"].get<std::uint32_t>()) << "), device "
        << Hex(a["device"].get<std::uint32_t>()) << '\n'
        << "  description " << Quoted(a["description"]) << '\n'
        << "  video memory " << a["videoMemory"] << '\n'
        << "  antialiasing levels " << a["maxAntialias16"] << " at 16 bits, " << a["maxAntialias32"]
        << " at 32 bits\n"
        << "  greatest anisotropy " << a["maxAnisotropy"] << '\n'
        << "  water reflections " << Value(a["waterReflections"]) << '\n';
    out << "Database " << e["profiles"].get<std::string>() << '\n';
    if (e.contains("database")) out << "  detection changes nothing: " << e["database"].get<std::string>() << '\n';

    if (e.contains("identityPass")) {
        const json& pass = e["identityPass"];
        out << "Identity pass, vendor " << Hex(pass["vendor"].get<std::uint32_t>()) << " device "
            << Hex(pass["device"].get<std::uint32_t>()) << '\n';
        for (const json& p : pass["profiles"]) {
            out << "  " << Place(p) << p["profile"].get<std::string>() << ": " << p["outcome"].get<std::string>();
            if (p.contains("token")) out << " (" << Quoted(p["token"]) << ')';
            out << '\n';
        }
    }
    if (e.contains("namePass")) {
        const json& pass = e["namePass"];
        out << "Name pass, description " << Quoted(pass["description"]) << '\n';
        for (const json& p : pass["profiles"]) {
            out << "  " << Place(p) << p["profile"].get<std::string>() << ' ' << Quoted(p["pattern"]) << ": "
                << p["outcome"].get<std::string>();
            if (p.contains("error")) out << " (" << p["error"].get<std::string>() << ')';
            out << '\n';
        }
    }
    if (e.contains("error"))
        out << "Detection stopped: " << e["error"].get<std::string>()
            << "; the record keeps the construction defaults\n";
    if (e.contains("fallback")) out << "No profile fits: the fallback settings\n";
    if (e.contains("applied")) {
        out << "Applied " << Place(e["applied"]) << e["applied"]["profile"].get<std::string>()
            << ": the profile base, then\n";
        std::string indent = "  ";
        for (const json& s : e["steps"]) {
            const std::string kind = s["kind"];
            if (kind == "videoMemory") {
                out << "  video memory " << s["amount"]
                    << (s["amount"] == 0 ? ": no \"Memory\" element looked at" : "") << '\n';
            } else if (kind == "memory") {
                const bool applies = s["outcome"] == "applies";
                out << "  " << Place(s) << "Memory size " << Quoted(s["size"]);
                if (s.contains("upper"))
                    out << " (" << s["lower"].get<double>() << " to " << s["upper"].get<double>() << ')';
                out << ": " << s["outcome"].get<std::string>() << '\n';
                indent = applies ? "    " : "  ";
            } else {
                out << indent << Place(s) << s["element"].get<std::string>() << ' ' << Quoted(s["text"]) << ": ";
                if (!s["read"].get<bool>()) {
                    out << "not read, " << s["field"].get<std::string>() << " stays " << s["stored"] << '\n';
                    continue;
                }
                out << s["field"].get<std::string>() << " = " << s["stored"];
                if (s.contains("limit") && s["value"] != s["stored"])
                    out << " (read " << s["value"] << ", capped at " << s["limit"] << ')';
                out << '\n';
            }
        }
    }
    out << "Record                 before -> after\n";
    for (const auto& [field, before] : e["before"].items()) {
        const json& after = e["after"][field];
        std::string name = field;
        name.resize(22, ' ');
        out << "  " << name << Value(before) << " -> " << Value(after) << (before != after ? "" : "  (unchanged)")
            << '\n';
    }
}
