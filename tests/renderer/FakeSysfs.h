// A sysfs tree in a temporary folder, laid out as the kernel lays it out:
// PCI devices under devices/, linked from bus/pci/devices and from the DRM
// cards' device links.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

class FakeSysfs {
public:
    FakeSysfs();

    const std::filesystem::path& Root() const { return m_root; }

    struct Device {
        std::string address;  // "0000:01:00.0"
        std::uint32_t vendorId;
        std::uint32_t deviceId;
        std::uint32_t pciClass = 0x030000;
        std::optional<int> bootVga;   // absent on devices that are no VGA
        std::uint64_t vramBytes = 0;  // written as amdgpu does when not 0
        bool bootDisplay = false;     // Linux 6.18's boot_display, on the boot display device only
    };
    void AddPciDevice(const Device& device);
    // Another function of a PCI device, as the APU's platform security
    // processor (class 0x108000) beside its GPU.
    void AddPciFunction(const std::string& address, std::uint32_t vendorId, std::uint32_t deviceId,
                        std::uint32_t pciClass);
    // The kernel driver `driver` bound to the PCI device, as its driver link.
    void BindDriver(const std::string& address, const std::string& driver);
    // class/drm/card<index>, whose device link points at the PCI device.
    void AddDrmCard(int index, const std::string& address);
    // A card on a device without PCI ids, as simpledrm's.
    void AddPlatformDrmCard(int index);
    void AddConnector(const std::string& name, const std::string& status, const std::vector<std::string>& modes);

    // Writes `text` to `relative` under the root; returns the full path.
    std::filesystem::path WriteFile(const std::string& relative, const std::string& text);

private:
    TempFolder m_folder;
    const std::filesystem::path& m_root = m_folder.path();
};
