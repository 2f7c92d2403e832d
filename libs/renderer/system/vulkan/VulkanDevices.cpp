#include "libs/renderer/system/vulkan/VulkanDevices.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "libs/base/DynamicLibrary.h"

namespace renderer {

namespace {

// The instance-level functions the query needs, looked up through the loader.
struct Vulkan {
    PFN_vkGetInstanceProcAddr getInstanceProcAddr = nullptr;
    VkInstance instance = VK_NULL_HANDLE;

    template <class Fn>
    Fn Load(const char* name) const
    {
        return reinterpret_cast<Fn>(getInstanceProcAddr(instance, name));
    }
};

std::string PciAddress(const VkPhysicalDevicePCIBusInfoPropertiesEXT& bus)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%02x:%02x.%x", bus.pciDomain, bus.pciBus, bus.pciDevice,
                  bus.pciFunction);
    return text;
}

bool HasExtension(const Vulkan& vk, VkPhysicalDevice device, const char* extension)
{
    auto enumerate = vk.Load<PFN_vkEnumerateDeviceExtensionProperties>("vkEnumerateDeviceExtensionProperties");
    std::uint32_t count = 0;
    if (!enumerate || enumerate(device, nullptr, &count, nullptr) != VK_SUCCESS) return false;
    std::vector<VkExtensionProperties> extensions(count);
    if (enumerate(device, nullptr, &count, extensions.data()) < 0) return false;
    extensions.resize(count);
    return std::any_of(extensions.begin(), extensions.end(), [&](const VkExtensionProperties& e) {
        return std::strcmp(e.extensionName, extension) == 0;
    });
}

std::optional<std::string> ReadPciAddress(const Vulkan& vk, VkPhysicalDevice device,
                                          std::uint32_t deviceApiVersion)
{
    if (deviceApiVersion < VK_API_VERSION_1_1) return std::nullopt;
    if (!HasExtension(vk, device, VK_EXT_PCI_BUS_INFO_EXTENSION_NAME)) return std::nullopt;
    auto getProperties2 = vk.Load<PFN_vkGetPhysicalDeviceProperties2>("vkGetPhysicalDeviceProperties2");
    if (!getProperties2) return std::nullopt;
    VkPhysicalDevicePCIBusInfoPropertiesEXT bus{};
    bus.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_PCI_BUS_INFO_PROPERTIES_EXT;
    VkPhysicalDeviceProperties2 properties{};
    properties.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_PROPERTIES_2;
    properties.pNext = &bus;
    getProperties2(device, &properties);
    return PciAddress(bus);
}

std::uint64_t LargestDeviceLocalHeap(const Vulkan& vk, VkPhysicalDevice device)
{
    auto getMemory = vk.Load<PFN_vkGetPhysicalDeviceMemoryProperties>("vkGetPhysicalDeviceMemoryProperties");
    if (!getMemory) return 0;
    VkPhysicalDeviceMemoryProperties memory{};
    getMemory(device, &memory);
    std::uint64_t largest = 0;
    for (std::uint32_t i = 0; i < memory.memoryHeapCount && i < VK_MAX_MEMORY_HEAPS; ++i)
        if (memory.memoryHeaps[i].flags & VK_MEMORY_HEAP_DEVICE_LOCAL_BIT)
            largest = std::max<std::uint64_t>(largest, memory.memoryHeaps[i].size);
    return largest;
}

VkSampleCountFlags ColourAttachmentSamples(const Vulkan& vk, VkPhysicalDevice device, VkFormat format,
                                           VkSampleCountFlags framebuffer)
{
    auto getImageFormat =
        vk.Load<PFN_vkGetPhysicalDeviceImageFormatProperties>("vkGetPhysicalDeviceImageFormatProperties");
    VkImageFormatProperties properties{};
    if (!getImageFormat || getImageFormat(device, format, VK_IMAGE_TYPE_2D, VK_IMAGE_TILING_OPTIMAL,
                                          VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT, 0, &properties) != VK_SUCCESS)
        return 0;
    return properties.sampleCounts & framebuffer;
}

bool CanRenderToTexture(const Vulkan& vk, VkPhysicalDevice device, VkFormat format)
{
    auto getFormat = vk.Load<PFN_vkGetPhysicalDeviceFormatProperties>("vkGetPhysicalDeviceFormatProperties");
    if (!getFormat) return false;
    VkFormatProperties properties{};
    getFormat(device, format, &properties);
    const VkFormatFeatureFlags needed =
        VK_FORMAT_FEATURE_COLOR_ATTACHMENT_BIT | VK_FORMAT_FEATURE_SAMPLED_IMAGE_BIT;
    return (properties.optimalTilingFeatures & needed) == needed;
}

VulkanDevice Describe(const Vulkan& vk, VkPhysicalDevice device)
{
    auto getProperties = vk.Load<PFN_vkGetPhysicalDeviceProperties>("vkGetPhysicalDeviceProperties");
    auto getFeatures = vk.Load<PFN_vkGetPhysicalDeviceFeatures>("vkGetPhysicalDeviceFeatures");
    VkPhysicalDeviceProperties properties{};
    VkPhysicalDeviceFeatures features{};
    if (getProperties) getProperties(device, &properties);
    if (getFeatures) getFeatures(device, &features);

    VulkanDevice result;
    result.name = std::string(properties.deviceName, strnlen(properties.deviceName, sizeof properties.deviceName));
    result.vendorId = properties.vendorID;
    result.deviceId = properties.deviceID;
    result.type = properties.deviceType;
    result.pciAddress = ReadPciAddress(vk, device, properties.apiVersion);
    result.largestDeviceLocalHeap = LargestDeviceLocalHeap(vk, device);

    const VkSampleCountFlags framebuffer = properties.limits.framebufferColorSampleCounts;
    result.samples16 = ColourAttachmentSamples(vk, device, VK_FORMAT_R5G6B5_UNORM_PACK16, framebuffer);
    // The 32-bit colour format: the display's usual BGRA order, else RGBA.
    VkFormat format32 = VK_FORMAT_B8G8R8A8_UNORM;
    result.samples32 = ColourAttachmentSamples(vk, device, format32, framebuffer);
    if (result.samples32 == 0) {
        format32 = VK_FORMAT_R8G8B8A8_UNORM;
        result.samples32 = ColourAttachmentSamples(vk, device, format32, framebuffer);
    }
    result.samplerAnisotropy = features.samplerAnisotropy == VK_TRUE;
    result.maxSamplerAnisotropy = properties.limits.maxSamplerAnisotropy;
    result.shaderClipDistance = features.shaderClipDistance == VK_TRUE;
    result.renderToTexture32 = CanRenderToTexture(vk, device, format32);
    return result;
}

}  // namespace

std::optional<std::vector<VulkanDevice>> QueryVulkanDevices(const char* loaderFileName)
{
    base::DynamicLibrary loader(loaderFileName);
    Vulkan vk;
    vk.getInstanceProcAddr = loader.Function<PFN_vkGetInstanceProcAddr>("vkGetInstanceProcAddr");
    if (!vk.getInstanceProcAddr) return std::nullopt;

    auto createInstance = vk.Load<PFN_vkCreateInstance>("vkCreateInstance");
    auto instanceVersion = vk.Load<PFN_vkEnumerateInstanceVersion>("vkEnumerateInstanceVersion");
    if (!createInstance) return std::nullopt;
    std::uint32_t loaderVersion = VK_API_VERSION_1_0;
    if (instanceVersion && instanceVersion(&loaderVersion) != VK_SUCCESS) loaderVersion = VK_API_VERSION_1_0;

    VkApplicationInfo application{};
    application.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
    application.pApplicationName = "Config";
    // 1.1 brings the extended device properties the PCI bus information needs.
    application.apiVersion = loaderVersion >= VK_API_VERSION_1_1 ? VK_API_VERSION_1_1 : VK_API_VERSION_1_0;
    VkInstanceCreateInfo create{};
    create.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
    create.pApplicationInfo = &application;
    if (createInstance(&create, nullptr, &vk.instance) != VK_SUCCESS) return std::nullopt;

    auto destroyInstance = vk.Load<PFN_vkDestroyInstance>("vkDestroyInstance");
    struct InstanceGuard {
        PFN_vkDestroyInstance destroy;
        VkInstance instance;
        ~InstanceGuard()
        {
            if (destroy) destroy(instance, nullptr);
        }
    } guard{destroyInstance, vk.instance};

    auto enumerate = vk.Load<PFN_vkEnumeratePhysicalDevices>("vkEnumeratePhysicalDevices");
    std::uint32_t count = 0;
    if (!enumerate || enumerate(vk.instance, &count, nullptr) != VK_SUCCESS) return std::nullopt;
    std::vector<VkPhysicalDevice> handles(count);
    if (enumerate(vk.instance, &count, handles.data()) < 0) return std::nullopt;
    handles.resize(count);

    std::vector<VulkanDevice> devices;
    for (VkPhysicalDevice handle : handles)
        devices.push_back(Describe(vk, handle));
    return devices;
}

}  // namespace renderer
