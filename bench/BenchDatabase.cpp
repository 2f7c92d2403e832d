#include "bench/BenchDatabase.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include <boost/regex.hpp>

namespace {

struct Entry {
    std::uint32_t vendor;
    std::uint32_t device;
    std::string name;
};

// pci.ids has no device classes, so display devices are told by name.
const boost::regex kDisplay(
    "graphics|geforce|quadro|radeon|firepro|firegl|tesla|titan|\\bgpu\\b|vga|display|"
    "\\bgma\\b|\\barc\\b|\\bnvs\\b|rage|mach64|riva|vanta|millennium|mystique|parhelia|"
    "voodoo|banshee|savage|virge|trident|cirrus|unichrome|volari|qxl|\\bmga|permedia|"
    "wildcat|\\b(g[kmpv]|tu|ga|ad)1\\d\\d|\\bnavi|\\bvega|polaris",
    boost::regex::icase);
const boost::regex kNotDisplay("audio|usb|smbus|sata|ethernet|bridge|switch|memory controller",
                               boost::regex::icase);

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

std::vector<Entry> DisplayEntries(const char* path)
{
    std::ifstream file(path);
    if (!file) throw std::runtime_error(std::string("cannot read ") + path);
    std::vector<Entry> entries;
    std::uint32_t vendor = 0;
    bool display = false;
    std::uint32_t device = 0;
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("C ", 0) == 0) break;  // device classes follow
        if (line.empty() || line[0] == '#') continue;
        if (line[0] != '\t') {
            vendor = std::stoul(line.substr(0, 4), nullptr, 16);
            display = false;
        } else if (line[1] != '\t') {
            device = std::stoul(line.substr(1, 4), nullptr, 16);
            const std::string name = line.substr(7);
            display = boost::regex_search(name, kDisplay) && !boost::regex_search(name, kNotDisplay);
            if (display) entries.push_back({vendor, device, name});
        } else if (display && line.size() > 13) {
            // "\t\tSSSS DDDD  board name": a board of the device above.
            entries.push_back({static_cast<std::uint32_t>(std::stoul(line.substr(2, 4), nullptr, 16)),
                               static_cast<std::uint32_t>(std::stoul(line.substr(7, 4), nullptr, 16)),
                               line.substr(13)});
        }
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
