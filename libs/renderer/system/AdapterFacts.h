// What the descriptor reports about the display adapter, decided from the
// facts the sources gave.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SysfsAdapters.h"
#include "VulkanDevices.h"

namespace renderer {

struct AdapterFacts {
    std::uint32_t vendorId = 0;
    std::uint32_t deviceId = 0;
    std::string description;
    std::uint64_t videoMemoryMiB = 0;
    std::uint32_t maxAntialias16 = 1;
    std::uint32_t maxAntialias32 = 1;
    std::uint32_t maxAnisotropy = 1;
    bool waterReflections = false;

    bool operator==(const AdapterFacts&) const = default;
};

// Names a PCI vendor and device ("" when unknown); asked only when Vulkan
// does not name the adapter.
using PciNameLookup = std::function<std::string(std::uint32_t vendorId, std::uint32_t deviceId)>;

// Antialiasing levels a sample-count mask allows: level n stands for 2^n
// samples, so the count is the number of consecutive powers of two supported
// from one sample up; at least 1 (level 0, off).
std::uint32_t AntialiasLevelCount(VkSampleCountFlags samples);

// The Vulkan device that renders for `adapter`: the one on the same PCI slot,
// else one with the same ids. Without an adapter, the device Vulkan would
// render on: a PCI device in slot order, else the first device of the most
// capable type (discrete, integrated, virtual, CPU). Null when none fits.
const VulkanDevice* RenderingDevice(const std::optional<PciAdapter>& adapter,
                                    const std::vector<VulkanDevice>& devices);

// Every answer, each from the best source that has it (identity: sysfs, then
// a Vulkan PCI device; description: Vulkan, then the PCI id database; memory:
// amdgpu's VRAM, then a discrete device's local heap; capabilities: Vulkan).
AdapterFacts DecideAdapterFacts(const std::optional<PciAdapter>& adapter,
                                const std::vector<VulkanDevice>& devices,
                                const PciNameLookup& pciNames);

}  // namespace renderer
