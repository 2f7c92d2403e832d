// The Vulkan helper's answer as the renderer library reads it, from the
// helper's output or the player's cache: any bytes. Beyond "no crash", an
// answer the reader takes is one the writer could have written: written
// back, it reads as the same devices, and writing those gives the same text
// again.
#include <bit>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "libs/renderer/system/vulkan/VulkanAnswer.h"

namespace {

using renderer::VulkanDevice;

// Equal as the answer carries them: a NaN anisotropy (a driver may report
// one) is the same NaN when its bits are.
bool Same(const VulkanDevice& a, const VulkanDevice& b)
{
    if (std::isnan(a.maxSamplerAnisotropy) || std::isnan(b.maxSamplerAnisotropy)) {
        VulkanDevice x = a, y = b;
        x.maxSamplerAnisotropy = y.maxSamplerAnisotropy = 0;
        return x == y && std::bit_cast<std::uint32_t>(a.maxSamplerAnisotropy) ==
                             std::bit_cast<std::uint32_t>(b.maxSamplerAnisotropy);
    }
    return a == b;
}

bool Same(const std::vector<VulkanDevice>& a, const std::vector<VulkanDevice>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!Same(a[i], b[i])) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto devices = renderer::ParseVulkanAnswer(text);
    if (!devices) return 0;
    for (const VulkanDevice& device : *devices)
        FUZZ_CHECK(device.type >= VK_PHYSICAL_DEVICE_TYPE_OTHER && device.type <= VK_PHYSICAL_DEVICE_TYPE_CPU);

    const std::string written = renderer::FormatVulkanAnswer(*devices);
    const auto again = renderer::ParseVulkanAnswer(written);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(Same(*again, *devices));
    FUZZ_CHECK(renderer::FormatVulkanAnswer(*again) == written);
    return 0;
}
