// The system's list of PCI ids (Debian's pci.ids: vendors, their devices,
// and the boards built on each device), and the display adapters in it.
//
// The list has no device class per device (its class section names classes
// only), so display adapters are told apart by vendor and name: a device of
// one of the graphics vendors (kGraphicsVendors) whose name says it draws
// (a brand such as GeForce or Radeon, a chip family such as GA106 or
// Navi 21, or "Graphics", "VGA", "Display") and says nothing of another
// function (audio, USB, a bridge). Names in the list that carry neither a
// brand nor a family, and adapters of vendors outside the table, are missed.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

inline constexpr const char* kSystemPciIds = "/usr/share/misc/pci.ids";

// Whether a device's name says it draws, and nothing of another function.
bool IsDisplayName(const std::string& name);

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
    // The list read from `path`; none when the file cannot be read.
    static std::optional<PciIds> Read(const std::string& path);
    static PciIds Parse(const std::string& text);

    bool HasVendor(std::uint32_t vendor) const { return m_vendors.count(vendor) != 0; }
    bool HasDevice(std::uint32_t vendor, std::uint32_t device) const;
    // "NVIDIA Corporation GA102 [GeForce RTX 3090]"; empty when unknown.
    std::string NameOf(std::uint32_t vendor, std::uint32_t device) const;

    // Every device, in the list's order.
    const std::vector<PciDevice>& Devices() const { return m_devices; }
    // The display adapters, in the list's order.
    std::vector<const PciDevice*> DisplayAdapters() const;

private:
    struct Vendor {
        std::string name;
        std::map<std::uint32_t, std::size_t> devices;  // index into m_devices
    };
    std::map<std::uint32_t, Vendor> m_vendors;
    std::vector<PciDevice> m_devices;
};
