#include "tools/profiles/PciIds.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>

#include <boost/regex.hpp>

namespace {

// The vendors whose devices include display adapters: the makers of graphics
// chips, and the virtual machines' display devices.
// clang-format off
constexpr std::uint32_t kGraphicsVendors[] = {
    0x1002,  // AMD/ATI
    0x10de,  // NVIDIA
    0x8086,  // Intel
    0x102b,  // Matrox
    0x5333,  // S3
    0x1039,  // SiS
    0x1106,  // VIA
    0x121a,  // 3dfx
    0x1023,  // Trident
    0x1013,  // Cirrus Logic
    0x18ca,  // XGI
    0x3d3d,  // 3Dlabs
    0x1a03,  // ASPEED
    0x15ad,  // VMware
    0x80ee,  // VirtualBox
    0x1234,  // QEMU's standard VGA
    0x1b36,  // QXL
    0x1af4,  // virtio GPU
    0x1414,  // Hyper-V
};
// clang-format on

const boost::regex kDraws(
    "graphics|geforce|quadro|radeon|firepro|firegl|tesla|titan|\\bgpu\\b|vga|display|svga|"
    "\\bgma\\b|\\barc\\b|\\bnvs\\b|rage|mach64|riva|vanta|millennium|mystique|parhelia|"
    "voodoo|banshee|savage|virge|trident|cirrus|unichrome|volari|qxl|\\bmga|permedia|"
    "wildcat|\\b(g[kmpv]|tu|ga|ad)1\\d\\d|\\bnavi|\\bvega|polaris",
    boost::regex::icase);
const boost::regex kOtherFunction("audio|usb|smbus|sata|ethernet|bridge|switch|memory controller",
                                  boost::regex::icase);

bool IsGraphicsVendor(std::uint32_t vendor)
{
    for (std::uint32_t v : kGraphicsVendors)
        if (v == vendor) return true;
    return false;
}

// Four hexadecimal digits at `at`.
std::optional<std::uint32_t> Id(std::string_view line, std::size_t at)
{
    if (line.size() < at + 4) return std::nullopt;
    std::uint32_t id = 0;
    const auto [end, error] = std::from_chars(line.data() + at, line.data() + at + 4, id, 16);
    if (error != std::errc() || end != line.data() + at + 4) return std::nullopt;
    return id;
}

std::string NameAfter(std::string_view line, std::size_t at)
{
    const std::size_t name = line.find_first_not_of(' ', at);
    return name == std::string_view::npos ? "" : std::string(line.substr(name));
}

}  // namespace

bool IsDisplayName(const std::string& name)
{
    return boost::regex_search(name, kDraws) && !boost::regex_search(name, kOtherFunction);
}

std::optional<PciIds> PciIds::Read(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    return Parse(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
}

PciIds PciIds::Parse(const std::string& text)
{
    PciIds ids;
    Vendor* vendor = nullptr;
    std::uint32_t vendorId = 0;
    PciDevice* device = nullptr;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("C ", 0) == 0) break;  // the class section: no devices follow
        if (line.empty() || line[0] == '#') continue;
        if (line[0] != '\t') {
            const auto id = Id(line, 0);
            vendor = id ? &ids.m_vendors[*id] : nullptr;
            if (vendor) vendor->name = NameAfter(line, 4);
            vendorId = id.value_or(0);
            device = nullptr;
        } else if (line.size() > 1 && line[1] != '\t') {
            const auto id = Id(line, 1);
            device = nullptr;
            if (!vendor || !id) continue;
            vendor->devices[*id] = ids.m_devices.size();
            ids.m_devices.push_back({vendorId, *id, NameAfter(line, 5), {}});
            device = &ids.m_devices.back();
        } else if (device) {
            // "\t\tSSSS DDDD  board name"
            const auto subvendor = Id(line, 2), subdevice = Id(line, 7);
            if (subvendor && subdevice) device->boards.push_back({*subvendor, *subdevice, NameAfter(line, 11)});
        }
    }
    return ids;
}

bool PciIds::HasDevice(std::uint32_t vendor, std::uint32_t device) const
{
    const auto it = m_vendors.find(vendor);
    return it != m_vendors.end() && it->second.devices.count(device) != 0;
}

std::string PciIds::NameOf(std::uint32_t vendor, std::uint32_t device) const
{
    const auto it = m_vendors.find(vendor);
    if (it == m_vendors.end()) return "";
    const auto d = it->second.devices.find(device);
    if (d == it->second.devices.end()) return "";
    return it->second.name + " " + m_devices[d->second].name;
}

std::vector<const PciDevice*> PciIds::DisplayAdapters() const
{
    std::vector<const PciDevice*> adapters;
    for (const PciDevice& device : m_devices)
        if (IsGraphicsVendor(device.vendor) && IsDisplayName(device.name)) adapters.push_back(&device);
    return adapters;
}
