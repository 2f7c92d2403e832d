// A Vulkan driver for tests that reports the GPUs of a player's machine: the
// devices written, in the helper's answer format (VulkanAnswer.h), in the
// file beside this library named as it is with ".devices" added. A copy of
// the library per driver, each with its own file, makes a machine with
// several drivers. It answers what the renderer asks (names, ids, type, PCI
// bus, heaps, sample counts, anisotropy, format features) and nothing else:
// it makes no logical device.
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <vulkan/vk_icd.h>
#include <vulkan/vulkan_core.h>

#include "libs/renderer/system/vulkan/VulkanAnswer.h"

namespace {

using renderer::VulkanDevice;

// Dispatchable objects begin with the word the loader keeps its table in.
struct FakeInstance {
    VK_LOADER_DATA loaderData;
};

struct FakePhysicalDevice {
    VK_LOADER_DATA loaderData;
    VulkanDevice device;
};

void Anchor() {}

// The devices of the file beside this library; none when it is missing or
// is no answer.
std::vector<VulkanDevice> DevicesOfThisDriver()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&Anchor), &info) == 0 || !info.dli_fname) return {};
    std::ifstream in(std::string(info.dli_fname) + ".devices", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return renderer::ParseVulkanAnswer(text).value_or(std::vector<VulkanDevice>{});
}

// Tells the tests that the loader opened this copy: a file beside it.
__attribute__((constructor)) void MarkLoaded()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&Anchor), &info) != 0 && info.dli_fname)
        std::ofstream(std::string(info.dli_fname) + ".loaded") << "loaded\n";
}

FakeInstance* g_instance = nullptr;
std::vector<FakePhysicalDevice*> g_devices;

const VulkanDevice& Of(VkPhysicalDevice handle)
{
    return reinterpret_cast<FakePhysicalDevice*>(handle)->device;
}

// "0000:01:00.0" as VK_EXT_pci_bus_info gives it.
VkPhysicalDevicePCIBusInfoPropertiesEXT BusInfo(const std::string& address)
{
    VkPhysicalDevicePCIBusInfoPropertiesEXT bus{};
    unsigned domain = 0, busNumber = 0, device = 0, function = 0;
    std::sscanf(address.c_str(), "%x:%x:%x.%x", &domain, &busNumber, &device, &function);
    bus.pciDomain = domain;
    bus.pciBus = busNumber;
    bus.pciDevice = device;
    bus.pciFunction = function;
    return bus;
}

template <class T>
VkResult Fill(const std::vector<T>& items, std::uint32_t* count, T* out)
{
    if (!out) {
        *count = static_cast<std::uint32_t>(items.size());
        return VK_SUCCESS;
    }
    const std::uint32_t n = std::min<std::uint32_t>(*count, static_cast<std::uint32_t>(items.size()));
    std::copy(items.begin(), items.begin() + n, out);
    *count = n;
    return n < items.size() ? VK_INCOMPLETE : VK_SUCCESS;
}

VKAPI_ATTR VkResult VKAPI_CALL EnumerateInstanceExtensionProperties(const char*, std::uint32_t* count,
                                                                    VkExtensionProperties*)
{
    *count = 0;
    return VK_SUCCESS;
}

VKAPI_ATTR VkResult VKAPI_CALL EnumerateInstanceVersion(std::uint32_t* version)
{
    *version = VK_API_VERSION_1_3;
    return VK_SUCCESS;
}

VKAPI_ATTR VkResult VKAPI_CALL CreateInstance(const VkInstanceCreateInfo*, const VkAllocationCallbacks*,
                                              VkInstance* instance)
{
    g_instance = new FakeInstance;
    set_loader_magic_value(g_instance);
    for (const VulkanDevice& device : DevicesOfThisDriver()) {
        auto* fake = new FakePhysicalDevice{{}, device};
        set_loader_magic_value(fake);
        g_devices.push_back(fake);
    }
    *instance = reinterpret_cast<VkInstance>(g_instance);
    return VK_SUCCESS;
}

VKAPI_ATTR void VKAPI_CALL DestroyInstance(VkInstance, const VkAllocationCallbacks*)
{
    for (FakePhysicalDevice* device : g_devices)
        delete device;
    g_devices.clear();
    delete g_instance;
    g_instance = nullptr;
}

VKAPI_ATTR VkResult VKAPI_CALL EnumeratePhysicalDevices(VkInstance, std::uint32_t* count,
                                                        VkPhysicalDevice* devices)
{
    std::vector<VkPhysicalDevice> handles;
    for (FakePhysicalDevice* device : g_devices)
        handles.push_back(reinterpret_cast<VkPhysicalDevice>(device));
    return Fill(handles, count, devices);
}

VKAPI_ATTR void VKAPI_CALL GetPhysicalDeviceProperties(VkPhysicalDevice handle, VkPhysicalDeviceProperties* out)
{
    const VulkanDevice& device = Of(handle);
    *out = {};
    out->apiVersion = VK_API_VERSION_1_3;
    out->driverVersion = 1;
    out->vendorID = device.vendorId;
    out->deviceID = device.deviceId;
    out->deviceType = device.type;
    std::strncpy(out->deviceName, device.name.c_str(), VK_MAX_PHYSICAL_DEVICE_NAME_SIZE - 1);
    out->limits.maxSamplerAnisotropy = device.maxSamplerAnisotropy;
    out->limits.framebufferColorSampleCounts = device.samples16 | device.samples32;
    out->limits.maxImageDimension2D = 16384;
}

VKAPI_ATTR void VKAPI_CALL GetPhysicalDeviceProperties2(VkPhysicalDevice handle, VkPhysicalDeviceProperties2* out)
{
    GetPhysicalDeviceProperties(handle, &out->properties);
    for (auto* next = static_cast<VkBaseOutStructure*>(out->pNext); next; next = next->pNext) {
        if (next->sType != VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_PCI_BUS_INFO_PROPERTIES_EXT || !Of(handle).pciAddress)
            continue;
        auto* bus = reinterpret_cast<VkPhysicalDevicePCIBusInfoPropertiesEXT*>(next);
        const VkPhysicalDevicePCIBusInfoPropertiesEXT info = BusInfo(*Of(handle).pciAddress);
        bus->pciDomain = info.pciDomain;
        bus->pciBus = info.pciBus;
        bus->pciDevice = info.pciDevice;
        bus->pciFunction = info.pciFunction;
    }
}

VKAPI_ATTR void VKAPI_CALL GetPhysicalDeviceFeatures(VkPhysicalDevice handle, VkPhysicalDeviceFeatures* out)
{
    *out = {};
    out->samplerAnisotropy = Of(handle).samplerAnisotropy;
    out->shaderClipDistance = Of(handle).shaderClipDistance;
}

VKAPI_ATTR void VKAPI_CALL GetPhysicalDeviceMemoryProperties(VkPhysicalDevice handle,
                                                             VkPhysicalDeviceMemoryProperties* out)
{
    *out = {};
    out->memoryHeapCount = 1;
    out->memoryHeaps[0].size = Of(handle).largestDeviceLocalHeap;
    out->memoryHeaps[0].flags = VK_MEMORY_HEAP_DEVICE_LOCAL_BIT;
    out->memoryTypeCount = 1;
    out->memoryTypes[0].propertyFlags = VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT;
}

VkSampleCountFlags SamplesOf(const VulkanDevice& device, VkFormat format)
{
    if (format == VK_FORMAT_R5G6B5_UNORM_PACK16) return device.samples16;
    if (format == VK_FORMAT_B8G8R8A8_UNORM || format == VK_FORMAT_R8G8B8A8_UNORM) return device.samples32;
    return 0;
}

VKAPI_ATTR VkResult VKAPI_CALL GetPhysicalDeviceImageFormatProperties(VkPhysicalDevice handle, VkFormat format,
                                                                      VkImageType, VkImageTiling,
                                                                      VkImageUsageFlags, VkImageCreateFlags,
                                                                      VkImageFormatProperties* out)
{
    const VkSampleCountFlags samples = SamplesOf(Of(handle), format);
    if (samples == 0) return VK_ERROR_FORMAT_NOT_SUPPORTED;
    *out = {};
    out->maxExtent = {16384, 16384, 1};
    out->maxMipLevels = 15;
    out->maxArrayLayers = 2048;
    out->sampleCounts = samples;
    return VK_SUCCESS;
}

VKAPI_ATTR void VKAPI_CALL GetPhysicalDeviceFormatProperties(VkPhysicalDevice handle, VkFormat format,
                                                             VkFormatProperties* out)
{
    *out = {};
    if (SamplesOf(Of(handle), format) != 0 &&
        (format == VK_FORMAT_R5G6B5_UNORM_PACK16 || Of(handle).renderToTexture32))
        out->optimalTilingFeatures = VK_FORMAT_FEATURE_COLOR_ATTACHMENT_BIT | VK_FORMAT_FEATURE_SAMPLED_IMAGE_BIT;
}

VKAPI_ATTR VkResult VKAPI_CALL EnumerateDeviceExtensionProperties(VkPhysicalDevice handle, const char* layer,
                                                                  std::uint32_t* count, VkExtensionProperties* out)
{
    std::vector<VkExtensionProperties> extensions;
    if (!layer && Of(handle).pciAddress) {
        VkExtensionProperties bus{};
        std::strcpy(bus.extensionName, VK_EXT_PCI_BUS_INFO_EXTENSION_NAME);
        bus.specVersion = VK_EXT_PCI_BUS_INFO_SPEC_VERSION;
        extensions.push_back(bus);
    }
    return Fill(extensions, count, out);
}

VKAPI_ATTR void VKAPI_CALL GetPhysicalDeviceQueueFamilyProperties(VkPhysicalDevice, std::uint32_t* count,
                                                                  VkQueueFamilyProperties* out)
{
    VkQueueFamilyProperties graphics{};
    graphics.queueFlags = VK_QUEUE_GRAPHICS_BIT;
    graphics.queueCount = 1;
    Fill(std::vector<VkQueueFamilyProperties>{graphics}, count, out);
}

// No logical device is ever made; the loader still wants the entry point.
VKAPI_ATTR PFN_vkVoidFunction VKAPI_CALL GetDeviceProcAddr(VkDevice, const char*)
{
    return nullptr;
}

VKAPI_ATTR VkResult VKAPI_CALL CreateDevice(VkPhysicalDevice, const VkDeviceCreateInfo*,
                                            const VkAllocationCallbacks*, VkDevice*)
{
    return VK_ERROR_INITIALIZATION_FAILED;
}

VKAPI_ATTR void VKAPI_CALL GetPhysicalDeviceSparseImageFormatProperties(VkPhysicalDevice, VkFormat, VkImageType,
                                                                        VkSampleCountFlagBits, VkImageUsageFlags,
                                                                        VkImageTiling, std::uint32_t* count,
                                                                        VkSparseImageFormatProperties*)
{
    *count = 0;
}

struct Entry {
    const char* name;
    PFN_vkVoidFunction function;
};

#define FAKE_ENTRY(name, function)                            \
    {                                                         \
        name, reinterpret_cast<PFN_vkVoidFunction>(&function) \
    }

const Entry kEntries[] = {
    FAKE_ENTRY("vkEnumerateInstanceExtensionProperties", EnumerateInstanceExtensionProperties),
    FAKE_ENTRY("vkEnumerateInstanceVersion", EnumerateInstanceVersion),
    FAKE_ENTRY("vkCreateInstance", CreateInstance),
    FAKE_ENTRY("vkDestroyInstance", DestroyInstance),
    FAKE_ENTRY("vkEnumeratePhysicalDevices", EnumeratePhysicalDevices),
    FAKE_ENTRY("vkGetPhysicalDeviceProperties", GetPhysicalDeviceProperties),
    FAKE_ENTRY("vkGetPhysicalDeviceProperties2", GetPhysicalDeviceProperties2),
    FAKE_ENTRY("vkGetPhysicalDeviceProperties2KHR", GetPhysicalDeviceProperties2),
    FAKE_ENTRY("vkGetPhysicalDeviceFeatures", GetPhysicalDeviceFeatures),
    FAKE_ENTRY("vkGetPhysicalDeviceMemoryProperties", GetPhysicalDeviceMemoryProperties),
    FAKE_ENTRY("vkGetPhysicalDeviceImageFormatProperties", GetPhysicalDeviceImageFormatProperties),
    FAKE_ENTRY("vkGetPhysicalDeviceFormatProperties", GetPhysicalDeviceFormatProperties),
    FAKE_ENTRY("vkEnumerateDeviceExtensionProperties", EnumerateDeviceExtensionProperties),
    FAKE_ENTRY("vkGetPhysicalDeviceQueueFamilyProperties", GetPhysicalDeviceQueueFamilyProperties),
    FAKE_ENTRY("vkGetDeviceProcAddr", GetDeviceProcAddr),
    FAKE_ENTRY("vkCreateDevice", CreateDevice),
    FAKE_ENTRY("vkGetPhysicalDeviceSparseImageFormatProperties", GetPhysicalDeviceSparseImageFormatProperties),
};

}  // namespace

extern "C" {

__attribute__((visibility("default"))) VKAPI_ATTR VkResult VKAPI_CALL
vk_icdNegotiateLoaderICDInterfaceVersion(std::uint32_t* version)
{
    if (*version > 5) *version = 5;
    return *version >= 2 ? VK_SUCCESS : VK_ERROR_INCOMPATIBLE_DRIVER;
}

__attribute__((visibility("default"))) VKAPI_ATTR PFN_vkVoidFunction VKAPI_CALL
vk_icdGetInstanceProcAddr(VkInstance, const char* name)
{
    for (const Entry& entry : kEntries)
        if (std::strcmp(entry.name, name) == 0) return entry.function;
    return nullptr;
}

__attribute__((visibility("default"))) VKAPI_ATTR PFN_vkVoidFunction VKAPI_CALL
vk_icdGetPhysicalDeviceProcAddr(VkInstance, const char*)
{
    return nullptr;
}
}
