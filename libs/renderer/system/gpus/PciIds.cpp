#include "libs/renderer/system/gpus/PciIds.h"

#include <charconv>
#include <cstdio>

#include "libs/base/FileRead.h"

namespace renderer {

namespace {

constexpr std::string_view kBlanks = " \t";

// Four hexadecimal digits at `at`.
std::optional<std::uint32_t> Id(std::string_view line, std::size_t at)
{
    if (line.size() < at + 4) return std::nullopt;
    std::uint32_t id = 0;
    const auto [end, error] = std::from_chars(line.data() + at, line.data() + at + 4, id, 16);
    if (error != std::errc() || end != line.data() + at + 4) return std::nullopt;
    return id;
}

// The name after the ids that end at `at`: a blank, then the name; nothing
// when there is no blank there or no name after it.
std::optional<std::string_view> NameAfter(std::string_view line, std::size_t at)
{
    if (line.size() <= at || kBlanks.find(line[at]) == std::string_view::npos) return std::nullopt;
    const std::size_t first = line.find_first_not_of(kBlanks, at);
    if (first == std::string_view::npos) return std::nullopt;
    return line.substr(first, line.find_last_not_of(kBlanks) + 1 - first);
}

// The next line of `text` from `at`, without its line end (LF or CRLF).
std::string_view NextLine(std::string_view text, std::size_t& at)
{
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// Hands each entry of the list, up to its class section, to `entries` in
// the list's order: OnVendor(id, name), OnDevice(id, name) of the vendor
// before it, OnBoard(vendor, device, name) of the device before it. An
// entry whose parent's line is damaged is passed over. False when a line is
// damaged.
template <class Entries>
bool WalkEntries(std::string_view text, Entries& entries)
{
    bool whole = true;
    bool inVendor = false, inDevice = false;
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view line = NextLine(text, at);
        if (line.starts_with("C ")) break;  // the class section: no devices follow
        const std::size_t first = line.find_first_not_of(kBlanks);
        if (first == std::string_view::npos || line[first] == '#') continue;
        // A line's tabs say what it is: a vendor, a device, a board.
        bool wellFormed = false;
        switch (line.find_first_not_of('\t')) {
            case 0: {
                const auto id = Id(line, 0);
                const auto name = NameAfter(line, 4);
                wellFormed = inVendor = id && name;
                inDevice = false;
                if (wellFormed) entries.OnVendor(*id, *name);
                break;
            }
            case 1: {
                const auto id = Id(line, 1);
                const auto name = NameAfter(line, 5);
                wellFormed = inDevice = id && name && inVendor;
                if (wellFormed) entries.OnDevice(*id, *name);
                break;
            }
            case 2: {
                // "\t\tSSSS DDDD  board name"
                const auto vendor = Id(line, 2), device = Id(line, 7);
                const auto name = NameAfter(line, 11);
                wellFormed = vendor && device && line[6] == ' ' && name && inDevice;
                if (wellFormed) entries.OnBoard(*vendor, *device, *name);
                break;
            }
        }
        whole = whole && wellFormed;
    }
    return whole;
}

// The names of one vendor and one of its devices, as a walk finds them.
struct OneDevice {
    std::uint32_t vendorId, deviceId;
    std::optional<std::string_view> vendor, device;
    bool inVendor = false;

    void OnVendor(std::uint32_t id, std::string_view name)
    {
        inVendor = id == vendorId;
        if (inVendor) vendor = name;
    }
    void OnDevice(std::uint32_t id, std::string_view name)
    {
        if (inVendor && id == deviceId) device = name;
    }
    void OnBoard(std::uint32_t, std::uint32_t, std::string_view) {}
};

// "<vendor> <device>", else "<vendor> Device 2504"; empty without a vendor.
std::string LspciName(std::optional<std::string_view> vendor, std::optional<std::string_view> device,
                      std::uint32_t deviceId)
{
    if (!vendor) return "";
    if (device) return std::string(*vendor) + " " + std::string(*device);
    char number[16];
    std::snprintf(number, sizeof number, "%04x", deviceId);
    return std::string(*vendor) + " Device " + number;
}

}  // namespace

// What a walk of the whole list makes of it.
struct PciIds::Builder {
    PciIds& ids;
    Vendor* vendor = nullptr;
    std::uint32_t vendorId = 0;

    void OnVendor(std::uint32_t id, std::string_view name)
    {
        vendor = &ids.m_vendors[id];
        vendor->name = name;
        vendorId = id;
    }
    void OnDevice(std::uint32_t id, std::string_view name)
    {
        vendor->devices[id] = ids.m_devices.size();
        ids.m_devices.push_back({vendorId, id, std::string(name), {}});
    }
    void OnBoard(std::uint32_t subvendor, std::uint32_t subdevice, std::string_view name)
    {
        ids.m_devices.back().boards.push_back({subvendor, subdevice, std::string(name)});
    }
};

std::optional<PciIds> PciIds::Read(const std::string& path)
{
    std::vector<char> bytes;
    if (!base::ReadWholeFile(path.c_str(), kLargestPciIds, bytes)) return std::nullopt;
    return Parse(std::string_view(bytes.data(), bytes.size()));
}

PciIds PciIds::Parse(std::string_view text)
{
    PciIds ids;
    Builder builder{ids};
    ids.m_damaged = !WalkEntries(text, builder);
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
    std::optional<std::string_view> deviceName;
    if (d != it->second.devices.end()) deviceName = m_devices[d->second].name;
    return LspciName(it->second.name, deviceName, device);
}

std::string LookupPciName(const std::string& pciIdsPath, std::uint32_t vendorId, std::uint32_t deviceId)
{
    // A walk for the one device, without building the list: the renderer
    // asks only when Vulkan gives no name, but then at start-up.
    std::vector<char> bytes;
    if (!base::ReadWholeFile(pciIdsPath.c_str(), kLargestPciIds, bytes)) return "";
    OneDevice wanted{vendorId, deviceId, std::nullopt, std::nullopt};
    if (!WalkEntries(std::string_view(bytes.data(), bytes.size()), wanted)) return "";
    return LspciName(wanted.vendor, wanted.device, deviceId);
}

}  // namespace renderer
