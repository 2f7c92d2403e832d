// The graphics adapters the kernel knows, read from sysfs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace renderer {

struct PciAdapter {
    std::string address;  // "0000:01:00.0", the order adapters are ranked in
    std::uint32_t vendorId = 0;
    std::uint32_t deviceId = 0;
    bool bootVga = false;         // the firmware set the display up on it
    std::uint64_t vramBytes = 0;  // amdgpu's dedicated memory; 0 when not told
};

// Display adapters behind the DRM cards (class/drm/cardN/device), ranked.
std::vector<PciAdapter> ReadDrmCardAdapters(const std::filesystem::path& sysfsRoot);

// Display-class PCI devices (class 0x03xxxx under bus/pci/devices), ranked,
// whether or not a driver has bound them.
std::vector<PciAdapter> ReadDisplayClassAdapters(const std::filesystem::path& sysfsRoot);

// The adapter that drives the display: among the DRM cards, else among the
// display-class PCI devices, the one the firmware booted the display on,
// else the first in PCI address order. Empty when there is none.
std::optional<PciAdapter> FindDisplayAdapter(const std::filesystem::path& sysfsRoot);

}  // namespace renderer
