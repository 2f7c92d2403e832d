#include "tools/profiles/coverage/Coverage.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "detect/DetectSettings.h"
#include "libs/engine/PugiXmlDocument.h"
#include "tools/profiles/shared/CommandLineAdapter.h"
#include "tools/profiles/coverage/DisplayAdapters.h"
#include "tools/profiles/shared/Printable.h"

namespace {

using json = nlohmann::ordered_json;

// Which profile took the adapter, and in which pass.
class Outcome final : public IDetectObserver {
public:
    XmlNode profile = nullptr;
    bool byIds = false;

    void OnNoProfiles() override {}
    void OnAdapter(std::uint32_t, std::uint32_t) override {}
    void OnIdentity(XmlNode node, IdentityOutcome outcome, const std::string&) override
    {
        if (outcome == IdentityOutcome::Matched) profile = node, byIds = true;
    }
    void OnDescription(const std::string&) override {}
    void OnSearch(XmlNode node, SearchOutcome outcome, const std::string&, const std::string&) override
    {
        if (outcome == SearchOutcome::Matched) profile = node;
    }
    void OnFallback() override {}
    void OnApplyProfile(XmlNode) override {}
    void OnSetting(const SettingStep&) override {}
    void OnVideoMemory(std::uint64_t) override {}
    void OnMemory(XmlNode, const std::string&, MemoryOutcome) override {}
};

std::string Id(const renderer::PciDevice& device)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04x:%04x", device.vendor, device.device);
    return text;
}

}  // namespace

nlohmann::ordered_json Coverage(std::string_view text, const std::string& path, const renderer::PciIds& ids,
                                std::uint64_t memoryMiB)
{
    json result = {{"file", path}, {"memory", memoryMiB}};
    const engine::XmlParseResult parse = engine::PugiXmlDocument::Parse(text);
    engine::PugiXmlDocument* const document = parse.Document();
    const XmlNode profiles = document ? document->FindChild(document->GetRoot(), "Profiles") : nullptr;
    if (!profiles) {
        result["database"] = document ? "no \"Profiles\" element at the top" : "the file is no XML document";
        return result;
    }
    const std::vector<const renderer::PciDevice*> adapters = DisplayAdapters(ids);
    std::map<XmlNode, json> taken;
    json fallback = json::array(), stopped = json::array();
    CommandLineAdapter adapter;
    adapter.videoMemoryMiB = memoryMiB;
    for (const renderer::PciDevice* device : adapters) {
        adapter.vendorId = device->vendor;
        adapter.deviceId = device->device;
        adapter.description = ids.NameOf(device->vendor, device->device);
        const json item = {{"id", Id(*device)}, {"name", adapter.description}};
        Outcome outcome;
        VideoValueSet video = kDefaultVideo;
        try {
            detect::DetectSettings(document, &adapter, video, &outcome);
        } catch (const std::exception& e) {
            json failed = item;
            failed["error"] = e.what();
            stopped.push_back(std::move(failed));
            continue;
        }
        if (!outcome.profile) {
            fallback.push_back(item);
            continue;
        }
        json& entry = taken[outcome.profile];
        if (entry.is_null()) entry = {{"byIds", json::array()}, {"byName", json::array()}};
        entry[outcome.byIds ? "byIds" : "byName"].push_back(item);
    }

    result["adapters"] = adapters.size();
    result["profiles"] = json::array();
    result["unreached"] = json::array();
    for (std::uint32_t i = 0; i < document->GetChildCount(profiles); ++i) {
        const XmlNode profile = document->GetChild(profiles, i);
        json item = {{"profile", document->NameOf(profile)}, {"line", nullptr}, {"column", nullptr}};
        if (const std::ptrdiff_t at = document->SourceOffset(profile) - 1; at >= 0) {
            const engine::LineColumn place = parse.At(static_cast<std::size_t>(at));
            item["line"] = place.line;
            item["column"] = place.column;
        }
        const auto it = taken.find(profile);
        if (it == taken.end()) {
            result["unreached"].push_back(item);
            item["byIds"] = item["byName"] = json::array();
        } else {
            item["byIds"] = it->second["byIds"];
            item["byName"] = it->second["byName"];
        }
        result["profiles"].push_back(std::move(item));
    }
    result["fallback"] = std::move(fallback);
    result["stopped"] = std::move(stopped);
    return result;
}

void PrintCoverage(std::ostream& out, const nlohmann::ordered_json& c)
{
    out << "Coverage of " << Printable(c["file"].get<std::string>());
    if (c.contains("database")) {
        out << ": " << c["database"].get<std::string>() << "; detection changes nothing\n";
        return;
    }
    out << " by " << c["adapters"] << " display adapters of the PCI id list, at " << c["memory"]
        << " MiB of video memory\n";
    out << "  by ids  by name  profile\n";
    for (const json& p : c["profiles"]) {
        char counts[32];
        std::snprintf(counts, sizeof counts, "  %6zu  %7zu  ", p["byIds"].size(), p["byName"].size());
        out << counts << Printable(p["profile"].get<std::string>());
        if (!p["line"].is_null()) out << " (" << p["line"] << ':' << p["column"] << ')';
        out << '\n';
    }
    // How many of each vendor, most first: where the database falls short.
    std::map<std::string, std::size_t> byVendor;
    for (const json& a : c["fallback"])
        ++byVendor[a["id"].get<std::string>().substr(0, 4)];
    std::vector<std::pair<std::string, std::size_t>> vendors(byVendor.begin(), byVendor.end());
    std::stable_sort(vendors.begin(), vendors.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    out << "Fallback: " << c["fallback"].size() << " adapters";
    for (std::size_t i = 0; i < vendors.size(); ++i)
        out << (i ? ", " : "; by vendor ") << vendors[i].first << ' ' << vendors[i].second;
    out << '\n';
    for (const json& a : c["fallback"])
        out << "  " << a["id"].get<std::string>() << "  " << Printable(a["name"].get<std::string>()) << '\n';
    if (!c["stopped"].empty()) {
        out << "Detection stopped: " << c["stopped"].size() << " adapters\n";
        for (const json& a : c["stopped"])
            out << "  " << a["id"].get<std::string>() << "  " << Printable(a["name"].get<std::string>()) << ": "
                << Printable(a["error"].get<std::string>()) << '\n';
    }
    out << "Reached by no known adapter: " << c["unreached"].size() << " profiles\n";
    for (const json& p : c["unreached"]) {
        out << "  " << Printable(p["profile"].get<std::string>());
        if (!p["line"].is_null()) out << " (" << p["line"] << ':' << p["column"] << ')';
        out << '\n';
    }
}

int CoverageStatus(const nlohmann::ordered_json& coverage)
{
    return coverage.contains("database") ? 2 : 0;
}
