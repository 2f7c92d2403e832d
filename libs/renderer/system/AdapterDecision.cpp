#include "libs/renderer/system/AdapterDecision.h"

#include <algorithm>
#include <cmath>

namespace renderer {

namespace {

constexpr float kLargestAnisotropy = 32767.0f;

constexpr std::uint64_t kMiB = 1024 * 1024;

// Vendor ids from 0x10000 up are Khronos ids (Mesa's 0x10005), not PCI ids.
bool IsPciDevice(const VulkanDevice& device)
{
    return device.pciAddress && device.vendorId != 0 && device.vendorId <= 0xFFFF;
}

int TypeRank(VkPhysicalDeviceType type)
{
    switch (type) {
        case VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU: return 0;
        case VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU: return 1;
        case VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU: return 2;
        case VK_PHYSICAL_DEVICE_TYPE_CPU: return 3;
        default: return 4;
    }
}

bool IsSharedMemory(const VulkanDevice& device)
{
    return device.type == VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU || device.type == VK_PHYSICAL_DEVICE_TYPE_CPU;
}

}  // namespace

std::uint32_t AntialiasLevelCount(VkSampleCountFlags samples)
{
    std::uint32_t count = 0;
    while (count < 32 && (samples & (1u << count)))
        ++count;
    return std::max<std::uint32_t>(count, 1);
}

const VulkanDevice* RenderingDevice(const std::optional<PciAdapter>& adapter,
                                    const std::vector<VulkanDevice>& devices)
{
    auto first = [&](auto predicate) -> const VulkanDevice* {
        auto it = std::find_if(devices.begin(), devices.end(), predicate);
        return it == devices.end() ? nullptr : &*it;
    };
    if (adapter) {
        if (auto* same = first([&](const VulkanDevice& d) { return d.pciAddress == adapter->address; }))
            return same;
        return first([&](const VulkanDevice& d) {
            return !d.pciAddress && d.vendorId == adapter->vendorId && d.deviceId == adapter->deviceId;
        });
    }
    const VulkanDevice* best = nullptr;
    for (const VulkanDevice& device : devices) {
        if (!IsPciDevice(device)) continue;
        if (!best || *device.pciAddress < *best->pciAddress) best = &device;
    }
    if (best) return best;
    for (const VulkanDevice& device : devices)
        if (!best || TypeRank(device.type) < TypeRank(best->type)) best = &device;
    return best;
}

AdapterFacts DecideAdapterFacts(const std::optional<PciAdapter>& adapter, const std::vector<VulkanDevice>& devices,
                                const PciNameLookup& pciNames)
{
    AdapterFacts facts;
    const VulkanDevice* device = RenderingDevice(adapter, devices);

    if (adapter) {
        facts.vendorId = adapter->vendorId;
        facts.deviceId = adapter->deviceId;
    } else if (device && IsPciDevice(*device)) {
        facts.vendorId = device->vendorId;
        facts.deviceId = device->deviceId;
    }

    if (device && !device->name.empty())
        facts.description = device->name;
    else if (facts.vendorId != 0 && pciNames)
        facts.description = pciNames(facts.vendorId, facts.deviceId);

    // An integrated adapter's "VRAM" (amdgpu's carve-out included) is system
    // memory set aside, which the profiles must not count as video memory.
    const bool shared = device && IsSharedMemory(*device);
    if (adapter && adapter->vramBytes != 0 && !shared)
        facts.videoMemoryMiB = adapter->vramBytes / kMiB;
    else if (device && device->type == VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU)
        facts.videoMemoryMiB = device->largestDeviceLocalHeap / kMiB;

    if (device) {
        facts.maxAntialias16 = AntialiasLevelCount(device->samples16);
        facts.maxAntialias32 = AntialiasLevelCount(device->samples32);
        // The video page keeps the low 16 bits of the anisotropy and reads
        // them as a signed number: 32767 is the largest it takes as positive.
        if (device->samplerAnisotropy && device->maxSamplerAnisotropy >= 1.0f)
            facts.maxAnisotropy =
                static_cast<std::uint32_t>(std::trunc(std::min(device->maxSamplerAnisotropy, kLargestAnisotropy)));
        facts.waterReflections = device->shaderClipDistance && device->renderToTexture32;
    }
    return facts;
}

}  // namespace renderer
