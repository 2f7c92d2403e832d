// OpenGL for the GPUs without a Vulkan driver, as the installed renderer
// gets it: the helper asks EGL (here a fake one, tests/support/FakeEgl.h)
// about the GPUs sysfs shows without a Vulkan device, and the descriptor
// describes such a card by what its OpenGL answers.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/renderer/HelperMachine.h"
#include "tests/renderer/Machines.h"

namespace renderer {

void PrintTo(const AdapterFacts& facts, std::ostream* os);  // AdapterDecisionTest.cpp

namespace {

// The Radeon HD 6870 of Machines.h as Mesa's r600 driver answers for it on
// its DRM node, and Mesa's software device beside it.
FakeGlDevice Barts()
{
    FakeGlDevice barts;
    barts.renderer = machines::kRadeonHd6870Gl.name;
    barts.node = "/dev/dri/card0";
    barts.samples16 = barts.samples32 = {8, 4, 2};
    return barts;
}

FakeGlDevice SoftwareGl()
{
    FakeGlDevice software;
    software.renderer = "llvmpipe (LLVM 11.0.1, 128 bits)";
    software.samples16 = software.samples32 = {4};
    return software;
}

FakeGlDevice OnNode(std::string renderer, std::string node)
{
    FakeGlDevice device;
    device.renderer = std::move(renderer);
    device.node = std::move(node);
    device.samples16 = device.samples32 = {8, 4, 2};
    return device;
}

std::vector<std::string> OpenGlAddresses(const std::vector<VulkanDevice>& answer)
{
    std::vector<std::string> addresses;
    for (const VulkanDevice& device : answer)
        if (device.api == DeviceApi::Gl) addresses.push_back(device.pciAddress.value_or("(none)"));
    return addresses;
}

// EGL is loaded, and OpenGL's answer kept, only for the GPUs sysfs shows
// without a Vulkan device: one on their PCI slot, or one without bus
// information that has their ids.
TEST(OpenGlThroughTheHelper, IsAskedOnlyForTheGpusWithoutAVulkanDevice)
{
    using namespace machines;
    const VulkanDevice vanGoghWithoutBus =
        Gpu("AMD Custom GPU 0405 (RADV VANGOGH)", 0x1002, 0x163f, kIntegrated, std::nullopt, 1024);
    const struct {
        const char* machine;
        HelperMachine helper;
        std::vector<std::string> asked;
    } cases[] = {
        {"a Radeon HD 6870 beside lavapipe",
         {kRadeonHd6870, kRadeonHd6870.vulkan, {Barts(), SoftwareGl()}},
         {"0000:01:00.0"}},
        {"a Raptor Lake laptop without Intel's Vulkan driver",
         {kRaptorLakeRtx4050,
          {kRtx4050LaptopVk},
          {OnNode("NVIDIA GeForce RTX 4050 Laptop GPU/PCIe/SSE2", "/dev/dri/card0"),
           OnNode("Mesa Intel(R) Graphics (RPL-P)", "/dev/dri/card1")}},
         {"0000:00:02.0"}},
        {"Raven Ridge and an RX 560X, both on RADV",
         {kRavenRx560x,
          kRavenRx560x.vulkan,
          {OnNode("AMD Radeon Vega 8 Graphics (raven, LLVM 15.0.6, DRM 3.49)", "/dev/dri/card0"),
           OnNode("AMD Radeon RX 560 Series (polaris11, LLVM 15.0.6, DRM 3.49)", "/dev/dri/card1")}},
         {}},
        {"a Steam Deck whose Vulkan device has no bus information",
         {kSteamDeck,
          {vanGoghWithoutBus},
          {OnNode("AMD Custom GPU 0405 (vangogh, LLVM 15.0.6)", "/dev/dri/card0")}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machine);
        const std::optional<std::vector<VulkanDevice>> answer = c.helper.Answer();
        ASSERT_TRUE(answer);
        EXPECT_EQ(OpenGlAddresses(*answer), c.asked);
        EXPECT_EQ(c.helper.EglLoaded(), !c.asked.empty());
    }
}

// A card without a Vulkan driver gets the capabilities its OpenGL answers:
// the sample counts of each colour depth's format, else (no format query,
// or one that answers nothing) every power of two up to GL_MAX_SAMPLES;
// water reflections only with clip distances and a 32-bit texture to draw
// into; anisotropy only with the extension.
TEST(OpenGlThroughTheHelper, ACardWithoutVulkanIsDescribedByWhatItsOpenGlAnswers)
{
    const auto barts = [](auto change) {
        FakeGlDevice device = Barts();
        change(device);
        return device;
    };
    const char* const name = "Advanced Micro Devices, Inc. [AMD/ATI] Barts XT [Radeon HD 6870]";
    const struct {
        const char* gl;
        FakeGlDevice card;
        FormatQuery formatQuery;
        AdapterFacts facts;
    } cases[] = {
        {"counts of its own at each depth",
         barts([](FakeGlDevice& d) {
             d.samples16 = {4, 2};
         }),
         FormatQuery::Answers,
         {0x1002, 0x6738, name, 0, 3, 4, 16, true}},
        {"no format query: GL_MAX_SAMPLES, the greatest included",
         barts([](FakeGlDevice&) {}),
         FormatQuery::Missing,
         {0x1002, 0x6738, name, 0, 4, 4, 16, true}},
        {"a format query that answers nothing: GL_MAX_SAMPLES",
         barts([](FakeGlDevice& d) { d.maxSamples = 4; }),
         FormatQuery::AnswersNothing,
         {0x1002, 0x6738, name, 0, 3, 3, 16, true}},
        {"no clip distances",
         barts([](FakeGlDevice& d) { d.clipDistances = 0; }),
         FormatQuery::Answers,
         {0x1002, 0x6738, name, 0, 4, 4, 16, false}},
        {"no 32-bit texture to draw into",
         barts([](FakeGlDevice& d) { d.rendersToTexture = false; }),
         FormatQuery::Answers,
         {0x1002, 0x6738, name, 0, 4, 4, 16, false}},
        {"no anisotropic filtering",
         barts([](FakeGlDevice& d) { d.anisotropy = 0; }),
         FormatQuery::Answers,
         {0x1002, 0x6738, name, 0, 4, 4, 1, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gl);
        const HelperMachine machine(machines::kRadeonHd6870, machines::kRadeonHd6870.vulkan,
                                    {SoftwareGl(), c.card}, c.formatQuery);
        EXPECT_EQ(machine.Facts(), c.facts);
    }
}

}  // namespace
}  // namespace renderer
