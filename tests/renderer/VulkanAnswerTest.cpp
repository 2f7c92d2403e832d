// The helper's answer text: what is written is read back the same, and any
// text that is not a whole answer of this version is refused.
#include <gtest/gtest.h>

#include "libs/renderer/system/vulkan/VulkanAnswer.h"

namespace renderer {
namespace {

VulkanDevice Discrete()
{
    VulkanDevice gpu;
    gpu.name = "NVIDIA GeForce RTX 3060";
    gpu.vendorId = 0x10de;
    gpu.deviceId = 0x2504;
    gpu.type = VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU;
    gpu.pciAddress = "0000:01:00.0";
    gpu.largestDeviceLocalHeap = 12ull << 30;
    gpu.samples16 = 0xF;
    gpu.samples32 = 0x7F;
    gpu.samplerAnisotropy = true;
    gpu.maxSamplerAnisotropy = 15.5f;
    gpu.shaderClipDistance = true;
    gpu.renderToTexture32 = true;
    return gpu;
}

TEST(VulkanAnswer, ReadsBackWhatWasWritten)
{
    VulkanDevice cpu;
    cpu.name = "llvmpipe (LLVM 15.0.6, 256 bits)";
    cpu.vendorId = 0x10005;
    cpu.type = VK_PHYSICAL_DEVICE_TYPE_CPU;
    VulkanDevice gl = Discrete();
    gl.api = DeviceApi::Gl;
    gl.name = "AMD BARTS (DRM 2.50.0 / 5.10.63-v8+, LLVM 11.0.1)";
    for (const std::vector<VulkanDevice>& devices :
         {std::vector<VulkanDevice>{}, std::vector<VulkanDevice>{Discrete(), cpu, gl}}) {
        EXPECT_EQ(ParseVulkanAnswer(FormatVulkanAnswer(devices)), devices);
    }

    VulkanDevice twoLines = Discrete();
    twoLines.name = "Broken\nName";
    const auto parsed = ParseVulkanAnswer(FormatVulkanAnswer({twoLines}));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->at(0).name, "Broken Name");
}

TEST(VulkanAnswer, RefusesAnythingButAWholeAnswerOfThisVersion)
{
    const std::string good = FormatVulkanAnswer({Discrete()});
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        return text.replace(text.find(from), from.size(), to);
    };
    const struct {
        const char* answer;
        std::string text;
    } cases[] = {
        {"nothing", ""},
        {"garbage", "Segmentation fault\n"},
        {"another version", replaced("vulkan-devices 2", "vulkan-devices 1")},
        {"cut before the end line", good.substr(0, good.size() - 4)},
        {"cut inside a line", good.substr(0, good.find("heap") + 6)},
        {"end line without newline", good.substr(0, good.size() - 1)},
        {"text after the end", good + "device\n"},
        {"a field missing", replaced("clip 1\n", "")},
        {"misspelt key", replaced("heap", "hea")},
        {"number with junk", replaced("ids 0x10de", "ids 0x10dez")},
        {"unknown device type", replaced("type 2", "type 9")},
        {"flag not 0 or 1", replaced("clip 1", "clip 2")},
        {"anisotropy feature not 0 or 1", replaced("anisotropy 1 15.5", "anisotropy 2 15.5")},
        {"anisotropy not a number", replaced("anisotropy 1 15.5", "anisotropy 1 x")},
        {"a carriage return in a field", replaced("pci 0000:01:00.0", "pci 0000:01:00.0\r")},
        {"a carriage return in a name", replaced("RTX 3060", "RTX\r3060")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseVulkanAnswer(c.text), std::nullopt) << c.answer;
}

}  // namespace
}  // namespace renderer
