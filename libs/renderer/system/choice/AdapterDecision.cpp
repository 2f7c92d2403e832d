#include "libs/renderer/system/choice/AdapterDecision.h"

#include <algorithm>
#include <cmath>

namespace renderer {

namespace {

constexpr float kLargestAnisotropy = 32767.0f;

constexpr std::uint64_t kMiB = 1024 * 1024;

}  // namespace

std::uint32_t AntialiasLevelCount(VkSampleCountFlags samples)
{
    std::uint32_t count = 0;
    while (count < 32 && (samples & (1u << count)))
        ++count;
    return std::max<std::uint32_t>(count, 1);
}

AdapterFacts FactsOf(const GpuCandidate& gpu, const PciNameLookup& pciNames)
{
    AdapterFacts facts;
    facts.vendorId = gpu.VendorId();
    facts.deviceId = gpu.DeviceId();
    const VulkanDevice* device = gpu.vulkan ? &*gpu.vulkan : nullptr;

    // OpenGL's renderer string is no name a profile's pattern is written for.
    if (device && !device->name.empty())
        facts.description = device->name;
    else if (facts.vendorId != 0 && pciNames)
        facts.description = pciNames(facts.vendorId, facts.deviceId);

    facts.videoMemoryMiB = gpu.DedicatedBytes() / kMiB;

    // The capabilities of the API the game draws with there: Vulkan, else
    // OpenGL for a GPU without a Vulkan driver.
    if (!device && gpu.gl) device = &*gpu.gl;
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

AdapterFacts DecideAdapterFacts(const std::vector<GpuCandidate>& gpus, const GpuSelection& selection,
                                const PciNameLookup& pciNames)
{
    const std::optional<GpuChoice> choice = ChooseGpu(gpus, selection);
    return choice ? FactsOf(gpus[choice->index], pciNames) : AdapterFacts{};
}

}  // namespace renderer
