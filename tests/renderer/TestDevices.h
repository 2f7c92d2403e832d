// The adapters the renderer tests' machines have: each as the Vulkan drivers
// list it and as sysfs shows it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "libs/renderer/system/vulkan/VulkanDevices.h"
#include "tests/renderer/FakeSysfs.h"

namespace renderer {

inline constexpr std::uint64_t kMiB = 1024 * 1024;

// A device as a driver lists it, with every capability the game uses.
inline VulkanDevice Gpu(std::string name, std::uint32_t vendor, std::uint32_t device, VkPhysicalDeviceType type,
                        std::optional<std::string> address, std::uint64_t heapMiB,
                        VkSampleCountFlags samples = 0x0F)
{
    VulkanDevice gpu;
    gpu.name = std::move(name);
    gpu.vendorId = vendor;
    gpu.deviceId = device;
    gpu.type = type;
    gpu.pciAddress = std::move(address);
    gpu.largestDeviceLocalHeap = heapMiB * kMiB;
    gpu.samples16 = samples;
    gpu.samples32 = samples;
    gpu.samplerAnisotropy = true;
    gpu.maxSamplerAnisotropy = 16.0f;
    gpu.shaderClipDistance = true;
    gpu.renderToTexture32 = true;
    return gpu;
}

inline const auto kDiscrete = VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU;
inline const auto kIntegrated = VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU;

// What the drivers of the machines below list.
inline const VulkanDevice kIntelVk =
    Gpu("Intel(R) UHD Graphics 620 (KBL GT2)", 0x8086, 0x5917, kIntegrated, "0000:00:02.0", 7820, 0x1F);
inline const VulkanDevice kNvidiaLaptopVk =
    Gpu("NVIDIA GeForce GTX 1050", 0x10de, 0x1c8d, kDiscrete, "0000:01:00.0", 4096, 0x7F);
inline const VulkanDevice kRadvVk =
    Gpu("AMD Radeon RX 6600 (RADV NAVI23)", 0x1002, 0x73ff, kDiscrete, "0000:03:00.0", 7936);
inline const VulkanDevice kNvidiaVk =
    Gpu("NVIDIA GeForce RTX 3060", 0x10de, 0x2504, kDiscrete, "0000:01:00.0", 12288, 0x7F);
inline const VulkanDevice kLlvmpipeVk =
    Gpu("llvmpipe (LLVM 15.0.6, 256 bits)", 0x10005, 0, VK_PHYSICAL_DEVICE_TYPE_CPU, std::nullopt, 15990, 0x5);

// The same adapters as sysfs shows them, and a device of another class.
inline const FakeSysfs::Device kIntel{"0000:00:02.0", 0x8086, 0x5917, 0x030000, 1};
inline const FakeSysfs::Device kNvidiaLaptop{"0000:01:00.0", 0x10de, 0x1c8d, 0x030200, 0};
inline const FakeSysfs::Device kAmd{"0000:03:00.0", 0x1002, 0x73ff, 0x030000, 1, 8192 * kMiB};
inline const FakeSysfs::Device kNvidia{"0000:01:00.0", 0x10de, 0x2504, 0x030000, 1};
inline const FakeSysfs::Device kNic{"0000:00:03.0", 0x8086, 0x100e, 0x020000, std::nullopt};

}  // namespace renderer
