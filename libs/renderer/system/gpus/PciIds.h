// The system's list of PCI ids (Debian's pci.ids): vendors, their devices,
// and the boards built on each device. The renderer names a GPU by it where
// Vulkan gives no name; the maintainer's tool reads every device of it.
//
// The list is read up to its class section, one entry a line: a vendor,
// "10de  NVIDIA Corporation"; its devices a tab further in,
// "\t2504  GA106 [GeForce RTX 3060 Lite Hash Rate]"; a device's boards two
// tabs in, by the board maker's vendor and device id,
// "\t\t1043 8876  <board name>". Comments ("#") and blank lines stand
// between them. A line of another form makes the list damaged and is passed
// over, and so is every entry under it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace renderer {

inline constexpr const char* kSystemPciIds = "/usr/share/misc/pci.ids";  // Debian's pci.ids package

// Far above pci.ids (1.7 MiB in 2026); past it the file is not one.
inline constexpr std::size_t kLargestPciIds = 64 << 20;

struct PciBoard {
    std::uint32_t vendor;  // the board maker's vendor and device (subsystem) id
    std::uint32_t device;
    std::string name;
};

struct PciDevice {
    std::uint32_t vendor;
    std::uint32_t device;
    std::string name;
    std::vector<PciBoard> boards;
};

class PciIds {
public:
    // The list in the file at `path`: a regular file of at most
    // kLargestPciIds, opened without waiting. None when it cannot be read.
    static std::optional<PciIds> Read(const std::string& path);
    static PciIds Parse(std::string_view text);

    bool HasVendor(std::uint32_t vendor) const { return m_vendors.count(vendor) != 0; }
    bool HasDevice(std::uint32_t vendor, std::uint32_t device) const;
    // The vendor's name and the device's, as lspci names a device: "NVIDIA
    // Corporation GA102 [GeForce RTX 3090]"; "NVIDIA Corporation Device
    // 2504" for a device the list lacks. Empty when the vendor is unknown.
    std::string NameOf(std::uint32_t vendor, std::uint32_t device) const;

    // Every device, in the list's order.
    const std::vector<PciDevice>& Devices() const { return m_devices; }
    // Whether a line has none of the list's forms: a file that is no PCI id
    // list, or one cut or garbled.
    bool Damaged() const { return m_damaged; }

private:
    struct Builder;
    struct Vendor {
        std::string name;
        std::map<std::uint32_t, std::size_t> devices;  // index into m_devices
    };
    std::map<std::uint32_t, Vendor> m_vendors;
    std::vector<PciDevice> m_devices;
    bool m_damaged = false;
};

// The renderer's name for a GPU that Vulkan does not name: its NameOf in
// the list at `pciIdsPath`. Empty when the vendor is unknown, or the list
// cannot be read or is damaged.
std::string LookupPciName(const std::string& pciIdsPath, std::uint32_t vendorId, std::uint32_t deviceId);

}  // namespace renderer
