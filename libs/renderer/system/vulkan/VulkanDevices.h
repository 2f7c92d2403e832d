// What the Vulkan drivers tell about each physical device, asked once through
// the Vulkan loader opened at run time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <vulkan/vulkan_core.h>

namespace renderer {

// Which API answered for a device: Vulkan, or OpenGL (GlDevices.h) for a GPU
// without a Vulkan driver, whose answer has the same fields.
enum class DeviceApi { Vulkan, Gl };

struct VulkanDevice {
    DeviceApi api = DeviceApi::Vulkan;
    std::string name;            // "NVIDIA GeForce RTX 3060", "llvmpipe (LLVM 15.0.6, 256 bits)"
    std::uint32_t vendorId = 0;  // a PCI id below 0x10000, else a Khronos vendor id
    std::uint32_t deviceId = 0;
    VkPhysicalDeviceType type = VK_PHYSICAL_DEVICE_TYPE_OTHER;
    std::optional<std::string> pciAddress;     // "0000:01:00.0" with VK_EXT_pci_bus_info
    std::uint64_t largestDeviceLocalHeap = 0;  // bytes
    // Sample counts usable for a colour attachment of the 16-bit and 32-bit
    // colour formats, within what a framebuffer supports; 0 when unusable.
    VkSampleCountFlags samples16 = 0;
    VkSampleCountFlags samples32 = 0;
    bool samplerAnisotropy = false;
    float maxSamplerAnisotropy = 1.0f;
    bool shaderClipDistance = false;
    // The 32-bit colour format can be drawn into and then sampled.
    bool renderToTexture32 = false;

    bool operator==(const VulkanDevice&) const = default;
};

// The physical devices of every installed driver, in the loader's order;
// empty when the drivers list none. Nothing when Vulkan could not be asked:
// the loader `loaderFileName` is missing, or it made no instance or gave no
// device list (no driver it can use: a library the player may not read yet,
// a render node without access, a kernel module not loaded). That is no
// answer about the machine, and is never kept as one.
std::optional<std::vector<VulkanDevice>> QueryVulkanDevices(const char* loaderFileName);

}  // namespace renderer
