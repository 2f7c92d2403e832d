#include "tools/profiles/coverage/DisplayAdapters.h"

#include <cstdint>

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

}  // namespace

bool IsDisplayName(const std::string& name)
{
    return boost::regex_search(name, kDraws) && !boost::regex_search(name, kOtherFunction);
}

std::vector<const renderer::PciDevice*> DisplayAdapters(const renderer::PciIds& ids)
{
    std::vector<const renderer::PciDevice*> adapters;
    for (const renderer::PciDevice& device : ids.Devices())
        if (IsGraphicsVendor(device.vendor) && IsDisplayName(device.name)) adapters.push_back(&device);
    return adapters;
}
