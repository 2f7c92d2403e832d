#include "libs/renderer/system/SysfsAdapters.h"

#include <algorithm>
#include <charconv>
#include <fstream>

namespace renderer {
namespace fs = std::filesystem;

namespace {

// First line of a sysfs attribute; empty when it cannot be read.
std::string ReadLine(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// A number as sysfs writes it: "0x10de" for ids and class, decimal for sizes.
std::optional<std::uint64_t> ReadNumber(const fs::path& file)
{
    std::string text = ReadLine(file);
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
    adapter.bootVga = ReadNumber(real / "boot_vga").value_or(0) == 1;
    adapter.vramBytes = ReadNumber(real / "mem_info_vram_total").value_or(0);
    return adapter;
}

std::vector<PciAdapter> Ranked(std::vector<PciAdapter> adapters)
{
    std::sort(adapters.begin(), adapters.end(), [](const PciAdapter& a, const PciAdapter& b) {
        if (a.bootVga != b.bootVga) return a.bootVga;
        return a.address < b.address;
    });
    // Several DRM cards can sit on one device; it counts once.
    auto same = [](const PciAdapter& a, const PciAdapter& b) { return a.address == b.address; };
    adapters.erase(std::unique(adapters.begin(), adapters.end(), same), adapters.end());
    return adapters;
}

template <class Visit>
void ForEachEntry(const fs::path& folder, Visit visit)
{
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        visit(it->path());
}

}  // namespace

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

std::optional<PciAdapter> FindDisplayAdapter(const fs::path& sysfsRoot)
{
    for (auto read : {ReadDrmCardAdapters, ReadDisplayClassAdapters}) {
        std::vector<PciAdapter> adapters = read(sysfsRoot);
        if (!adapters.empty()) return adapters.front();
    }
    return std::nullopt;
}

}  // namespace renderer
