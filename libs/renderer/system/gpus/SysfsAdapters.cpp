#include "libs/renderer/system/gpus/SysfsAdapters.h"

#include <algorithm>
#include <charconv>

#include "libs/base/FileRead.h"

namespace renderer {
namespace fs = std::filesystem;

std::string ReadAttributeLine(const fs::path& file)
{
    std::string text = base::ReadSmallFile(file.c_str()).value_or("");
    text.erase(std::min(text.find('\n'), text.size()));
    return text;
}

namespace {

// A number as sysfs writes it: "0x10de" for ids and class, decimal for sizes.
std::optional<std::uint64_t> ReadNumber(const fs::path& file)
{
    std::string text = ReadAttributeLine(file);
    int base = 10;
    std::size_t start = 0;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        start = 2;
    }
    std::uint64_t value = 0;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(first, last, value, base);
    if (error != std::errc() || end == first || end != last) return std::nullopt;
    return value;
}

// "card0" names a card; "card0-HDMI-A-1" one of its connectors.
bool IsCardName(const std::string& name)
{
    return name.size() > 4 && name.starts_with("card") &&
           std::all_of(name.begin() + 4, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsDisplayClass(std::uint64_t pciClass)
{
    return (pciClass >> 16) == 0x03;
}

template <class Visit>
void ForEachEntry(const fs::path& folder, Visit visit)
{
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        visit(it->path());
}

// "0000:04:00.2" and "0000:04:00.0" are functions of one PCI device.
std::string DeviceOf(const std::string& address)
{
    const std::size_t dot = address.rfind('.');
    return dot == std::string::npos ? address : address.substr(0, dot);
}

// The PCI device in folder `device` (a link into the device tree), when it is
// a display-class PCI device with readable ids.
std::optional<PciAdapter> ReadAdapter(const fs::path& device)
{
    std::error_code error;
    fs::path real = fs::canonical(device, error);
    if (error) return std::nullopt;
    auto vendor = ReadNumber(real / "vendor");
    auto deviceId = ReadNumber(real / "device");
    auto pciClass = ReadNumber(real / "class");
    if (!vendor || !deviceId || !pciClass || !IsDisplayClass(*pciClass)) return std::nullopt;
    if (*vendor > 0xFFFF || *deviceId > 0xFFFF) return std::nullopt;

    PciAdapter adapter;
    adapter.address = real.filename().string();
    adapter.vendorId = static_cast<std::uint32_t>(*vendor);
    adapter.deviceId = static_cast<std::uint32_t>(*deviceId);
    adapter.pciClass = static_cast<std::uint32_t>(*pciClass);
    adapter.bootDisplay =
        ReadNumber(real / "boot_vga").value_or(0) == 1 || ReadNumber(real / "boot_display").value_or(0) == 1;
    adapter.integrated = IntegratedBySysfs(real, adapter.pciClass, adapter.address);
    adapter.vramBytes = ReadNumber(real / "mem_info_vram_total").value_or(0);
    std::error_code noDriver;
    const fs::path driver = fs::read_symlink(real / "driver", noDriver);
    if (!noDriver) adapter.kernelDriver = driver.filename().string();
    return adapter;
}

std::vector<PciAdapter> Ranked(std::vector<PciAdapter> adapters)
{
    std::sort(adapters.begin(), adapters.end(), [](const PciAdapter& a, const PciAdapter& b) {
        if (a.bootDisplay != b.bootDisplay) return a.bootDisplay;
        return a.address < b.address;
    });
    // Several DRM cards can sit on one device; it counts once.
    auto same = [](const PciAdapter& a, const PciAdapter& b) { return a.address == b.address; };
    adapters.erase(std::unique(adapters.begin(), adapters.end(), same), adapters.end());
    return adapters;
}

}  // namespace

bool IntegratedBySysfs(const fs::path& pciDevice, std::uint32_t pciClass, const std::string& address)
{
    if ((pciClass >> 8) == 0x0380) return true;
    // "0000:00:02.0": domain, then bus 00.
    if (address.size() > 7 && address.compare(5, 3, "00:") == 0) return true;
    bool securityProcessor = false;
    const std::string device = DeviceOf(address);
    ForEachEntry(pciDevice.parent_path(), [&](const fs::path& sibling) {
        const std::string name = sibling.filename().string();
        if (name == address || DeviceOf(name) != device) return;
        if (auto siblingClass = ReadNumber(sibling / "class")) securityProcessor |= (*siblingClass >> 8) == 0x1080;
    });
    return securityProcessor;
}

std::vector<PciAdapter> ReadDrmCardAdapters(const fs::path& sysfsRoot)
{
    std::vector<PciAdapter> adapters;
    ForEachEntry(sysfsRoot / "class/drm", [&](const fs::path& card) {
        if (!IsCardName(card.filename().string())) return;
        if (auto adapter = ReadAdapter(card / "device")) adapters.push_back(*adapter);
    });
    return Ranked(std::move(adapters));
}

std::vector<PciAdapter> ReadDisplayClassAdapters(const fs::path& sysfsRoot)
{
    std::vector<PciAdapter> adapters;
    ForEachEntry(sysfsRoot / "bus/pci/devices", [&](const fs::path& device) {
        if (auto adapter = ReadAdapter(device)) adapters.push_back(*adapter);
    });
    return Ranked(std::move(adapters));
}

std::vector<PciAdapter> ReadGpuAdapters(const fs::path& sysfsRoot)
{
    std::vector<PciAdapter> adapters = ReadDrmCardAdapters(sysfsRoot);
    return adapters.empty() ? ReadDisplayClassAdapters(sysfsRoot) : adapters;
}

std::optional<PciAdapter> FindDisplayAdapter(const fs::path& sysfsRoot)
{
    std::vector<PciAdapter> adapters = ReadGpuAdapters(sysfsRoot);
    if (adapters.empty()) return std::nullopt;
    return adapters.front();
}

}  // namespace renderer
