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
    std::uint32_t pciClass = 0;  // 0x030000 VGA, 0x030200 3D controller, 0x038000 display controller
    // The firmware set the console up on it: boot_vga = 1, or boot_display,
    // which Linux 6.18 gives the boot display device whether or not it is VGA
    // (an APU of class 0x0380 has no boot_vga).
    bool bootDisplay = false;
    // Part of the processor (IntegratedBySysfs); said only for when no
    // Vulkan driver tells the device's type.
    bool integrated = false;
    std::uint64_t vramBytes = 0;  // amdgpu's mem_info_vram_total: an APU's carve-out too
    std::string kernelDriver;     // the kernel driver bound to it ("amdgpu", "i915"); empty when none is
};

// The first line of a sysfs attribute, without its line end; empty when it
// cannot be read. A FIFO or a device in its place, or a file larger than an
// attribute can be, reads as empty at once (base::ReadSmallFile).
std::string ReadAttributeLine(const std::filesystem::path& file);

// Whether sysfs shows a GPU to be part of the processor: a display
// controller of class 0x0380 (the class of AMD's recent APUs), a device on
// the root bus (Intel's integrated GPUs sit at 0000:00:02.0), or a GPU
// whose PCI device also holds the processor's platform security processor
// (class 0x1080: an AMD APU, whose GPU function sits beside it).
bool IntegratedBySysfs(const std::filesystem::path& pciDevice, std::uint32_t pciClass, const std::string& address);

// Display adapters behind the DRM cards (class/drm/cardN/device), ranked.
std::vector<PciAdapter> ReadDrmCardAdapters(const std::filesystem::path& sysfsRoot);

// Display-class PCI devices (class 0x03xxxx under bus/pci/devices), ranked,
// whether or not a driver has bound them.
std::vector<PciAdapter> ReadDisplayClassAdapters(const std::filesystem::path& sysfsRoot);

// The GPUs the renderer chooses among: the display adapters behind DRM
// cards, else (no kernel driver drives any) every display-class PCI device.
std::vector<PciAdapter> ReadGpuAdapters(const std::filesystem::path& sysfsRoot);

// The adapter that drives the display: among ReadGpuAdapters, the boot
// display adapter, else the first in PCI address order. Empty when there
// is none.
std::optional<PciAdapter> FindDisplayAdapter(const std::filesystem::path& sysfsRoot);

}  // namespace renderer
