// The decision of what the descriptor reports about the GPU the game renders
// on: each answer taken from the best of the sources that gave one (the record
// itself, shared by every descriptor, is libs/renderer/AdapterFacts.h).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "libs/renderer/system/choice/GpuChoice.h"
#include "libs/renderer/AdapterFacts.h"
#include "libs/renderer/system/vulkan/VulkanDevices.h"

namespace renderer {

// Names a PCI vendor and device ("" when unknown); asked only when Vulkan
// does not name the adapter.
using PciNameLookup = std::function<std::string(std::uint32_t vendorId, std::uint32_t deviceId)>;

// Antialiasing levels a sample-count mask allows: level n stands for 2^n
// samples, so the count is the number of consecutive powers of two supported
// from one sample up; at least 1 (level 0, off).
std::uint32_t AntialiasLevelCount(VkSampleCountFlags samples);

// Every answer about the GPU the game renders on (ChooseGpu), each from the
// best source that has it: identity from sysfs, else its Vulkan device's PCI
// ids; description from Vulkan, else the PCI id database; memory of its own
// only (GpuCandidate::DedicatedBytes); capabilities from Vulkan, else from
// OpenGL. Without a GPU, the answers of nothing at all.
AdapterFacts DecideAdapterFacts(const std::vector<GpuCandidate>& gpus, const GpuSelection& selection,
                                const PciNameLookup& pciNames);

// The answers for one GPU.
AdapterFacts FactsOf(const GpuCandidate& gpu, const PciNameLookup& pciNames);

}  // namespace renderer
