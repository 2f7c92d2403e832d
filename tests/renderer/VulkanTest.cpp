// The Vulkan source for real: Mesa's software driver when it is the one
// driver, nothing when the loader finds no driver or is not there at all;
// asked directly, and through the helper the way the descriptor asks it.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/renderer/FakeSysfs.h"
#include "libs/base/LeakCheck.h"
#include "tests/renderer/ScopedEnv.h"
#include "tests/renderer/TestPciIds.h"
#include "libs/renderer/system/vulkan/GlDevices.h"
#include "libs/renderer/system/vulkan/HelperProcess.h"
#include "libs/renderer/system/SystemProbe.h"
#include "libs/renderer/system/vulkan/VulkanAnswer.h"
#include "libs/renderer/system/vulkan/VulkanDevices.h"
#include "tests/support/FakeVulkanDrivers.h"
#include "tests/support/TempFolder.h"

namespace renderer {
namespace {

// The loader reads both names: VK_DRIVER_FILES now, VK_ICD_FILENAMES before.
struct OnlyDriver {
    explicit OnlyDriver(const std::string& file)
        : driverFiles("VK_DRIVER_FILES", file.c_str()), icdFileNames("VK_ICD_FILENAMES", file.c_str())
    {
    }
    ScopedEnv driverFiles;
    ScopedEnv icdFileNames;
};

// Mesa's software OpenGL answers through EGL's device platform without a
// window, as a GPU without a Vulkan driver answers; it has no DRM node, so
// no PCI slot.
TEST(OpenGl, SoftwareRendererAnswersWithoutAWindow)
{
    FakeSysfs sys;
    const std::vector<VulkanDevice> devices = QueryGlDevices("libEGL.so.1", sys.Root());
    const auto software = std::find_if(devices.begin(), devices.end(),
                                       [](const VulkanDevice& d) { return d.name.starts_with("llvmpipe"); });
    if (software == devices.end()) GTEST_SKIP() << "Mesa's EGL offers no software device here";
    EXPECT_EQ(software->api, DeviceApi::Gl);
    EXPECT_FALSE(software->pciAddress);
    EXPECT_TRUE(software->samples32 & VK_SAMPLE_COUNT_1_BIT);
    EXPECT_TRUE(software->samples32 & VK_SAMPLE_COUNT_4_BIT) << std::hex << software->samples32;
    EXPECT_TRUE(software->samplerAnisotropy);
    EXPECT_GE(software->maxSamplerAnisotropy, 16.0f);
    EXPECT_TRUE(software->shaderClipDistance);
    EXPECT_TRUE(software->renderToTexture32);
    EXPECT_TRUE(QueryGlDevices("libEGL-missing.so.0", sys.Root()).empty());
}

TEST(Vulkan, LlvmpipeIsACpuDeviceWithoutPciIdentityOrVideoMemory)
{
    const std::string driver = LlvmpipeManifest();
    if (driver.empty()) GTEST_SKIP() << "mesa-vulkan-drivers (llvmpipe) is not installed";
    OnlyDriver only(driver);

    const auto devices = QueryVulkanDevices("libvulkan.so.1");
    ASSERT_TRUE(devices);
    ASSERT_EQ(devices->size(), 1u);
    const VulkanDevice& cpu = devices->front();
    EXPECT_TRUE(cpu.name.starts_with("llvmpipe")) << cpu.name;
    EXPECT_EQ(cpu.type, VK_PHYSICAL_DEVICE_TYPE_CPU);
    EXPECT_GE(cpu.vendorId, 0x10000u);  // Mesa's Khronos vendor id
    EXPECT_TRUE(cpu.samples32 & VK_SAMPLE_COUNT_1_BIT);

    FakeSysfs noDisplayAdapter;
    ProbeSources sources;
    sources.sysfsRoot = noDisplayAdapter.Root();
    sources.vulkanHelper = CONFIG_VULKAN_PROBE;
    SystemProbe probe(sources);
    const AdapterFacts& facts = probe.Adapter();
    EXPECT_EQ(facts.vendorId, 0u);
    EXPECT_EQ(facts.deviceId, 0u);
    EXPECT_EQ(facts.description, cpu.name);
    EXPECT_EQ(facts.videoMemoryMiB, 0u);
    EXPECT_GE(facts.maxAntialias32, 1u);
    EXPECT_EQ(facts.maxAnisotropy, static_cast<std::uint32_t>(cpu.maxSamplerAnisotropy));
    EXPECT_TRUE(facts.waterReflections);
}

// No driver the loader can use: a machine without one, or one whose driver
// the player cannot use yet. Either way nothing is known, and the helper
// says so by its status and writes no answer that could be kept.
TEST(Vulkan, NoAnswerWhenTheLoaderFindsNoDriver)
{
    OnlyDriver none("/nonexistent/no_icd.json");
    EXPECT_EQ(QueryVulkanDevices("libvulkan.so.1"), std::nullopt);

    HelperProcess helper(CONFIG_VULKAN_PROBE, {"5"}, kHelperBound);
    EXPECT_EQ(helper.Output(64 * 1024), std::nullopt);

    TempFolder cache;
    FakeSysfs noDisplayAdapter;
    ProbeSources sources;
    sources.sysfsRoot = noDisplayAdapter.Root();
    sources.vulkanHelper = CONFIG_VULKAN_PROBE;
    sources.vulkanCacheFile = cache / "vulkan-devices";
    SystemProbe probe(sources);
    EXPECT_EQ(probe.Adapter(), AdapterFacts{});
    EXPECT_FALSE(fs::exists(sources.vulkanCacheFile)) << "kept as the machine's answer";
}

TEST(Vulkan, AnswerSurvivesTheTextBetweenHelperAndDescriptor)
{
    const std::string driver = LlvmpipeManifest();
    if (driver.empty()) GTEST_SKIP() << "mesa-vulkan-drivers (llvmpipe) is not installed";
    OnlyDriver only(driver);
    const auto devices = QueryVulkanDevices("libvulkan.so.1");
    ASSERT_TRUE(devices && !devices->empty());
    EXPECT_EQ(ParseVulkanAnswer(FormatVulkanAnswer(*devices)), devices);
}

// The sanitizer build checks the helper for leaks of our code, not of the
// driver it loads: the helper itself ends well beside Mesa's driver, and the
// same helper with a block of its own lost is reported and fails.
TEST(Vulkan, TheLeakCheckFailsOurLeaksBesideADriverNotTheDrivers)
{
#if !defined(CONFIG_LEAKS_ARE_CHECKED)
    GTEST_SKIP() << "leaks are checked in the sanitizer build only";
#endif
    const std::string driver = LlvmpipeManifest();
    if (driver.empty()) GTEST_SKIP() << "mesa-vulkan-drivers (llvmpipe) is not installed";
    OnlyDriver only(driver);
    TempFolder folder;
    const struct {
        const char* program;
        bool leaks;
    } cases[] = {{CONFIG_VULKAN_PROBE, false}, {CONFIG_LEAKING_VULKAN_PROBE, true}};
    for (const auto& c : cases) {
        const fs::path errors = folder / "errors";
        const int status =
            std::system(("'" + std::string(c.program) + "' 5 >/dev/null 2>'" + errors.string() + "'").c_str());
        const std::string report = ReadFile(errors);
        EXPECT_EQ(status != 0, c.leaks) << c.program << "\n" << report;
        EXPECT_EQ(report.find("LeakSanitizer") != std::string::npos, c.leaks) << c.program << "\n" << report;
        if (c.leaks) {
            EXPECT_NE(report.find("LoseACopy"), std::string::npos) << report;
        }
    }
}

TEST(Vulkan, AbsentLoaderLeavesSysfsAndPciIdsToAnswer)
{
    EXPECT_EQ(QueryVulkanDevices("libvulkan-not-installed.so.1"), std::nullopt);

    FakeSysfs amdgpu;
    amdgpu.AddPciDevice({"0000:03:00.0", 0x1002, 0x73ff, 0x030000, 1, 8ull << 30});
    amdgpu.AddDrmCard(0, "0000:03:00.0");
    ProbeSources sources;
    sources.sysfsRoot = amdgpu.Root();
    sources.pciIdsPath = amdgpu.WriteFile("pci.ids", kTestPciIds).string();
    sources.vulkanHelper = "";  // no helper: no Vulkan
    SystemProbe probe(sources);
    AdapterFacts expected{
        0x1002, 0x73ff, "Advanced Micro Devices, Inc. [AMD/ATI] Navi 23 [Radeon RX 6600/6600 XT/6600M]",
        8192,   1,      1,
        1,      false};
    EXPECT_EQ(probe.Adapter(), expected);
}

}  // namespace
}  // namespace renderer
