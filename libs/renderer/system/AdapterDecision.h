// The decision of what the descriptor reports about the display adapter:
// each answer taken from the best of the sources that gave one (the record
// itself, shared by every descriptor, is libs/renderer/AdapterFacts.h).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "libs/renderer/system/SysfsAdapters.h"
#include "libs/renderer/AdapterFacts.h"
#include "libs/renderer/system/VulkanDevices.h"

namespace renderer {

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
AdapterFacts DecideAdapterFacts(const std::optional<PciAdapter>& adapter, const std::vector<VulkanDevice>& devices,
                                const PciNameLookup& pciNames);

}  // namespace renderer
