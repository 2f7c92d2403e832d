#include "bench/BenchDatabase.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "libs/renderer/system/gpus/PciIds.h"
#include "tools/profiles/coverage/DisplayAdapters.h"

namespace {

struct Entry {
    std::uint32_t vendor;
    std::uint32_t device;
    std::string name;
};

std::string EscapedLower(const std::string& name)
{
    std::string out;
    for (char c : name) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) out += '\\';
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

std::string Xml(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else
            out += c;
    }
    return out;
}

// Every device whose name says it draws, of any vendor, and its boards.
std::vector<Entry> DisplayEntries(const char* path)
{
    const std::optional<renderer::PciIds> ids = renderer::PciIds::Read(path);
    if (!ids) throw std::runtime_error(std::string("cannot read ") + path);
    std::vector<Entry> entries;
    for (const renderer::PciDevice& device : ids->Devices()) {
        if (!IsDisplayName(device.name)) continue;
        entries.push_back({device.vendor, device.device, device.name});
        for (const renderer::PciBoard& board : device.boards)
            entries.push_back({board.vendor, board.device, board.name});
    }
    return entries;
}

}  // namespace

BenchDatabase MakeBenchDatabase(const char* pciIdsPath)
{
    std::vector<Entry> entries = DisplayEntries(pciIdsPath);

    // The last profile must be the only one with its identity, so that the
    // identity pass really walks every profile before it matches.
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> uses;
    for (const Entry& e : entries)
        ++uses[{e.vendor, e.device}];
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->vendor == 0x10DE && uses[{it->vendor, it->device}] == 1) {
            std::rotate(it.base() - 1, it.base(), entries.end());
            break;
        }
    }

    BenchDatabase db;
    db.xml = "<?xml version=\"1.0\"?>\n<Profiles>\n";
    std::size_t index = 0;
    for (const Entry& e : entries) {
        const std::string tag = "P" + std::to_string(index++);
        // The last profile tells itself apart by its distance.
        const char* distance = index == entries.size() ? "49" : "50";
        char model[16];
        std::snprintf(model, sizeof model, "%04x", e.device);
        db.xml += "  <" + tag + ">\n    <Vendor>" + std::to_string(e.vendor) + "</Vendor>\n" + "    <Model>" +
                  model + "</Model>\n    <Search>" + Xml(EscapedLower(e.name)) +
                  "</Search>\n    <Resolution>2</Resolution>\n    <DODistance>" + distance +
                  "</DODistance>\n    <TexAnisotropy>16</TexAnisotropy>\n"
                  "    <Memory size=\"&lt;1024\"><Antialiasing>1</Antialiasing></Memory>\n"
                  "    <Memory size=\"&lt;512\"><Resolution>1</Resolution></Memory>\n"
                  "    <Memory size=\"&lt;128\"><TextureQuality>1</TextureQuality></Memory>\n"
                  "  </" +
                  tag + ">\n";
    }
    db.xml += "</Profiles>\n";
    db.profiles = entries.size();
    db.lastVendor = entries.back().vendor;
    db.lastDevice = entries.back().device;
    return db;
}
