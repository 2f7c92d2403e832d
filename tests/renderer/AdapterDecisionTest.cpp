// Which source answers each adapter question, on fake machines: a sysfs tree,
// the Vulkan devices the drivers would list, and a PCI id database.
#include <functional>
#include <ostream>

#include <gtest/gtest.h>

#include "tests/renderer/FakeSysfs.h"
#include "tests/renderer/TestDevices.h"
#include "tests/renderer/TestPciIds.h"
#include "libs/renderer/system/AdapterDecision.h"
#include "libs/renderer/system/PciNames.h"

namespace renderer {

void PrintTo(const AdapterFacts& f, std::ostream* os)
{
    *os << std::hex << "{0x" << f.vendorId << ":0x" << f.deviceId << std::dec << " \"" << f.description << "\" "
        << f.videoMemoryMiB << " MiB, AA " << f.maxAntialias16 << "/" << f.maxAntialias32 << ", aniso "
        << f.maxAnisotropy << ", water " << f.waterReflections << "}";
}

namespace {

void HybridLaptop(FakeSysfs& sys)
{
    sys.AddPciDevice(kIntel);
    sys.AddPciDevice(kNvidiaLaptop);
    sys.AddDrmCard(0, kNvidiaLaptop.address);  // the discrete card probed first
    sys.AddDrmCard(1, kIntel.address);
}

void AmdgpuCard(FakeSysfs& sys)
{
    sys.AddPciDevice(kAmd);
    sys.AddDrmCard(0, kAmd.address);
}

void NoDisplayAdapter(FakeSysfs& sys)
{
    sys.AddPciDevice(kNic);
}

struct Case {
    const char* tag;
    const char* name;
    std::function<void(FakeSysfs&)> machine;
    std::vector<VulkanDevice> vulkan;
    AdapterFacts expected;
};

const AdapterFacts kNothing{};

const Case kCases[] = {
    {"HybridLaptop",
     "hybrid laptop: the boot display adapter, integrated, reports no memory",
     HybridLaptop,
     {kNvidiaLaptopVk, kIntelVk},
     {0x8086, 0x5917, "Intel(R) UHD Graphics 620 (KBL GT2)", 0, 5, 5, 16, true}},
    {"HybridLaptopWithoutVulkan",
     "hybrid laptop without Vulkan: names from pci.ids",
     HybridLaptop,
     {},
     {0x8086, 0x5917, "Intel Corporation UHD Graphics 620", 0, 1, 1, 1, false}},
    {"Amdgpu",
     "amdgpu card: VRAM from sysfs before the Vulkan heap",
     AmdgpuCard,
     {kLlvmpipeVk, kRadvVk},
     {0x1002, 0x73ff, "AMD Radeon RX 6600 (RADV NAVI23)", 8192, 4, 4, 16, true}},
    {"AmdgpuWithoutVulkan",
     "amdgpu card without Vulkan: VRAM still known",
     AmdgpuCard,
     {},
     {0x1002, 0x73ff, "Advanced Micro Devices, Inc. [AMD/ATI] Navi 23 [Radeon RX 6600/6600 XT/6600M]", 8192, 1, 1,
      1, false}},
    {"AmdApu",
     "amdgpu APU: its carve-out is system memory",
     [](FakeSysfs& sys) {
         sys.AddPciDevice({"0000:05:00.0", 0x1002, 0x1638, 0x030000, 1, 512 * kMiB});
         sys.AddDrmCard(0, "0000:05:00.0");
     },
     {Gpu("AMD Radeon Graphics (RADV RENOIR)", 0x1002, 0x1638, kIntegrated, "0000:05:00.0", 512)},
     {0x1002, 0x1638, "AMD Radeon Graphics (RADV RENOIR)", 0, 4, 4, 16, true}},
    {"DiscreteNvidia",
     "discrete NVIDIA: memory from the device-local heap",
     [](FakeSysfs& sys) {
         sys.AddPciDevice(kNvidia);
         sys.AddDrmCard(0, kNvidia.address);
     },
     {kNvidiaVk, kLlvmpipeVk},
     {0x10de, 0x2504, "NVIDIA GeForce RTX 3060", 12288, 7, 7, 16, true}},
    {"VulkanWithoutBusInfo",
     "Vulkan device without bus information matched by its ids",
     [](FakeSysfs& sys) {
         sys.AddPciDevice(kNvidia);
         sys.AddDrmCard(0, kNvidia.address);
     },
     {Gpu("NVIDIA GeForce RTX 3060", 0x10de, 0x2504, kDiscrete, std::nullopt, 12288)},
     {0x10de, 0x2504, "NVIDIA GeForce RTX 3060", 12288, 4, 4, 16, true}},
    {"TwoCardsNoBootVga",
     "two cards, no boot_vga: the first in PCI address order",
     [](FakeSysfs& sys) {
         sys.AddPciDevice({"0000:02:00.0", 0x1002, 0x73ff, 0x030000, std::nullopt});
         sys.AddPciDevice({"0000:01:00.0", 0x10de, 0x2504, 0x030000, std::nullopt});
         sys.AddDrmCard(0, "0000:02:00.0");
         sys.AddDrmCard(1, "0000:01:00.0");
     },
     {},
     {0x10de, 0x2504, "NVIDIA Corporation GA106 [GeForce RTX 3060 Lite Hash Rate]", 0, 1, 1, 1, false}},
    {"NoDrmDriver",
     "no DRM driver: a display-class PCI device; a simpledrm card passed over",
     [](FakeSysfs& sys) {
         sys.AddPciDevice(kNic);
         sys.AddPciDevice({"0000:00:05.0", 0x1a03, 0x2000, 0x030000, 1});
         sys.AddPlatformDrmCard(0);
     },
     {kLlvmpipeVk},
     {0x1a03, 0x2000, "ASPEED Technology, Inc. ASPEED Graphics Family", 0, 1, 1, 1, false}},
    {"NoAdapterVulkanPciDevice",
     "no display adapter in sysfs: a Vulkan PCI device gives the identity",
     NoDisplayAdapter,
     {kLlvmpipeVk, kNvidiaVk},
     {0x10de, 0x2504, "NVIDIA GeForce RTX 3060", 12288, 7, 7, 16, true}},
    {"NoAdapterLlvmpipe",
     "no display adapter, llvmpipe only: described, but no PCI identity and no memory",
     NoDisplayAdapter,
     {kLlvmpipeVk},
     {0, 0, "llvmpipe (LLVM 15.0.6, 256 bits)", 0, 1, 1, 16, true}},
    {"NothingAtAll", "no display adapter and no Vulkan", NoDisplayAdapter, {}, kNothing},
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class AdapterFactsFallback : public testing::TestWithParam<Case> {};

TEST_P(AdapterFactsFallback, AnswersFromTheBestSource)
{
    SCOPED_TRACE(GetParam().name);
    FakeSysfs sys;
    GetParam().machine(sys);
    const std::string ids = sys.WriteFile("pci.ids", kTestPciIds).string();
    auto names = [&](std::uint32_t vendor, std::uint32_t device) { return LookupPciName(ids, vendor, device); };
    EXPECT_EQ(DecideAdapterFacts(FindDisplayAdapter(sys.Root()), GetParam().vulkan, names), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Machines, AdapterFactsFallback, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.tag; });

TEST(AntialiasLevelCount, CountsConsecutivePowersOfTwoFromOneSample)
{
    const struct {
        VkSampleCountFlags mask;
        std::uint32_t levels;
    } cases[] = {{0x0, 1}, {0x1, 1}, {0x5, 1}, {0x3, 2}, {0xF, 4}, {0x7F, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(AntialiasLevelCount(c.mask), c.levels) << "mask 0x" << std::hex << c.mask;
}

TEST(AnisotropyRule, TruncatedAndOnlyWithTheFeature)
{
    VulkanDevice gpu = kNvidiaVk;
    gpu.maxSamplerAnisotropy = 15.9f;
    EXPECT_EQ(DecideAdapterFacts(std::nullopt, {gpu}, {}).maxAnisotropy, 15u);
    // The video page reads the low 16 bits as signed: 32767 is the most it takes.
    for (float reported : {32767.0f, 32768.0f, 65535.0f, 1e9f}) {
        gpu.maxSamplerAnisotropy = reported;
        EXPECT_EQ(DecideAdapterFacts(std::nullopt, {gpu}, {}).maxAnisotropy, 32767u) << reported;
    }
    // Below 1 is no anisotropy at all, which is 1, never 0.
    gpu.maxSamplerAnisotropy = 0.5f;
    EXPECT_EQ(DecideAdapterFacts(std::nullopt, {gpu}, {}).maxAnisotropy, 1u);
    gpu.maxSamplerAnisotropy = 16.0f;
    gpu.samplerAnisotropy = false;
    EXPECT_EQ(DecideAdapterFacts(std::nullopt, {gpu}, {}).maxAnisotropy, 1u);
}

TEST(WaterReflectionsRule, NeedsClipDistancesAndRenderToTexture)
{
    VulkanDevice gpu = kNvidiaVk;
    gpu.shaderClipDistance = false;
    EXPECT_FALSE(DecideAdapterFacts(std::nullopt, {gpu}, {}).waterReflections);
    gpu = kNvidiaVk;
    gpu.renderToTexture32 = false;
    EXPECT_FALSE(DecideAdapterFacts(std::nullopt, {gpu}, {}).waterReflections);
}

}  // namespace
}  // namespace renderer
