// Which source answers each adapter question, on fake machines: a sysfs tree,
// the Vulkan devices the drivers would list, and a PCI id database.
#include <algorithm>
#include <functional>
#include <iterator>
#include <ostream>

#include <gtest/gtest.h>

#include "tests/renderer/FakeSysfs.h"
#include "tests/renderer/Machines.h"
#include "tests/renderer/TestDevices.h"
#include "tests/renderer/TestPciIds.h"
#include "libs/renderer/system/choice/AdapterDecision.h"
#include "libs/renderer/system/gpus/PciIds.h"
#include "libs/renderer/system/SystemProbe.h"
#include "tests/renderer/ScopedEnv.h"
#include "tests/support/FakeVulkanDrivers.h"
#include "tests/support/TempFolder.h"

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
    GpuSelection selection = {};
    // The fake Vulkan driver can stand in for the devices' drivers; OpenGL's
    // answers come from the machine's own EGL, so those cases are decided
    // directly only.
    bool throughTheHelper = true;
};

const AdapterFacts kNothing{};
const AdapterFacts kRtx4050{0x10de, 0x28a1, "NVIDIA GeForce RTX 4050 Laptop GPU", 6141, 4, 4, 16, true};
const AdapterFacts kRx560x{0x1002, 0x67ef, "AMD Radeon RX 560 Series (RADV POLARIS11)", 4096, 4, 4, 16, true};
const AdapterFacts kSoftware{0, 0, "llvmpipe (LLVM 15.0.6, 256 bits)", 0, 1, 1, 16, true};

const Case kCases[] = {
    {"HybridLaptop",
     "hybrid laptop: the discrete GPU, which renders, not the integrated one on the panel",
     HybridLaptop,
     {kNvidiaLaptopVk, kIntelVk},
     {0x10de, 0x1c8d, "NVIDIA GeForce GTX 1050", 4096, 7, 7, 16, true}},
    {"HybridLaptopWithoutVulkan",
     "hybrid laptop without Vulkan: the 3D controller off the root bus is the discrete GPU",
     HybridLaptop,
     {},
     {0x10de, 0x1c8d, "NVIDIA Corporation GP107M [GeForce GTX 1050 Mobile]", 0, 1, 1, 1, false}},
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

    // Players' machines (Machines.h), plain and with the player's choice.
    {"RaptorLakeRtx4050", "Intel iGPU with an RTX 4050: the NVIDIA GPU renders",
     machines::kRaptorLakeRtx4050.sysfs, machines::kRaptorLakeRtx4050.vulkan, kRtx4050},
    {"RaptorLakeRtx4050PrimeRun",
     "under prime-run Vulkan lists the NVIDIA GPU only: the same answer",
     machines::kRaptorLakeRtx4050.sysfs,
     {machines::kRtx4050LaptopVk},
     kRtx4050,
     {"", "", true}},
    {"RaptorLakeRtx4050WithoutVulkan",
     "Intel iGPU with an RTX 4050, no Vulkan answer: the NVIDIA GPU by sysfs",
     machines::kRaptorLakeRtx4050.sysfs,
     {},
     {0x10de, 0x28a1, "NVIDIA Corporation AD107M [GeForce RTX 4050 Max-Q / Mobile]", 0, 1, 1, 1, false}},
    {"RaptorLakeRtx4050ChoosesIntel",
     "MESA_VK_DEVICE_SELECT naming the Intel GPU",
     machines::kRaptorLakeRtx4050.sysfs,
     machines::kRaptorLakeRtx4050.vulkan,
     {0x8086, 0xa7a0, "Intel(R) Graphics (RPL-P)", 0, 5, 5, 16, true},
     {"", "8086:a7a0!", false}},
    {"RavenRx560x", "AMD APU with an AMD dGPU: the dGPU, its VRAM from amdgpu", machines::kRavenRx560x.sysfs,
     machines::kRavenRx560x.vulkan, kRx560x},
    {"RavenRx560xDriPrime",
     "DRI_PRIME=1: the GPU other than the display's, the dGPU",
     machines::kRavenRx560x.sysfs,
     machines::kRavenRx560x.vulkan,
     kRx560x,
     {"1", "", false}},
    {"RavenRx560xDriPrimeApu",
     "DRI_PRIME naming the APU by its PCI tag: the APU, without its carve-out",
     machines::kRavenRx560x.sysfs,
     machines::kRavenRx560x.vulkan,
     {0x1002, 0x15dd, "AMD Radeon Vega 8 Graphics (RADV RAVEN)", 0, 4, 4, 16, true},
     {"pci-0000_05_00_0", "", false}},
    {"RavenRx560xWithoutVulkan",
     "AMD APU with an AMD dGPU, no Vulkan answer: the APU known by its security processor",
     machines::kRavenRx560x.sysfs,
     {},
     {0x1002, 0x67ef,
      "Advanced Micro Devices, Inc. [AMD/ATI] Baffin [Radeon RX 460/560D / Pro 450/455/460/555/555X/560/560X]",
      4096, 1, 1, 1, false}},
    {"StrixRtx4060",
     "class 0x0380 APU with an NVIDIA GPU: the NVIDIA GPU",
     machines::kStrixRtx4060.sysfs,
     machines::kStrixRtx4060.vulkan,
     {0x10de, 0x28a0, "NVIDIA GeForce RTX 4060 Laptop GPU", 8188, 4, 4, 16, true}},
    {"StrixRtx4060WithoutVulkan",
     "class 0x0380 APU with an NVIDIA GPU, no Vulkan answer: the NVIDIA GPU by sysfs",
     machines::kStrixRtx4060.sysfs,
     {},
     {0x10de, 0x28a0, "NVIDIA Corporation AD107M [GeForce RTX 4060 Max-Q / Mobile]", 0, 1, 1, 1, false}},
    {"SteamDeck",
     "Steam Deck: its carve-out is no video memory",
     machines::kSteamDeck.sysfs,
     machines::kSteamDeck.vulkan,
     {0x1002, 0x163f, "AMD Custom GPU 0405 (RADV VANGOGH)", 0, 4, 4, 16, true}},
    {"SteamDeckWithoutVulkan",
     "Steam Deck without a Vulkan answer: no video memory either",
     machines::kSteamDeck.sysfs,
     {},
     {0x1002, 0x163f, "Advanced Micro Devices, Inc. [AMD/ATI] VanGogh [AMD Custom GPU 0405]", 0, 1, 1, 1, false}},
    {"TwoGtx1070",
     "two GTX 1070 on NVIDIA's driver: alike, so the boot display one",
     machines::kTwoGtx1070.sysfs,
     machines::kTwoGtx1070.vulkan,
     {0x10de, 0x1b81, "NVIDIA GeForce GTX 1070", 8192, 4, 4, 16, true}},
    {"Gt630Gtx1080",
     "two discrete cards: the one with the most memory of its own, not the one on the display",
     machines::kGt630Gtx1080.sysfs,
     machines::kGt630Gtx1080.vulkan,
     {0x10de, 0x1b80, "NVIDIA GeForce GTX 1080", 8192, 4, 4, 16, true}},
    {"RadeonHd6870",
     "a card without a Vulkan driver beside lavapipe: the card, not the processor",
     machines::kRadeonHd6870.sysfs,
     machines::kRadeonHd6870.vulkan,
     {0x1002, 0x6738, "Advanced Micro Devices, Inc. [AMD/ATI] Barts XT [Radeon HD 6870]", 0, 1, 1, 1, false}},
    {"RadeonHd6870ThroughOpenGl",
     "a card without a Vulkan driver: its capabilities from OpenGL, its name still from pci.ids",
     machines::kRadeonHd6870.sysfs,
     {machines::kLavapipe11Vk, machines::kRadeonHd6870Gl},
     {0x1002, 0x6738, "Advanced Micro Devices, Inc. [AMD/ATI] Barts XT [Radeon HD 6870]", 0, 4, 4, 16, true},
     {},
     false},

    // Virtual machines: a display device without 3D is never the GPU the
    // game renders on; one with 3D keeps its own record.
    {"QemuQxl", "QXL has no 3D: the software renderer, as on a machine without a GPU", machines::kQemuQxl.sysfs,
     machines::kQemuQxl.vulkan, kSoftware},
    {"QemuQxlWithoutVulkan",
     "QXL and no Vulkan answer: nothing renders, nothing is described",
     machines::kQemuQxl.sysfs,
     {},
     kNothing},
    {"QemuStdVga", "QEMU's standard VGA has no 3D: the software renderer", machines::kQemuStdVga.sysfs,
     machines::kQemuStdVga.vulkan, kSoftware},
    {"QemuVirgl",
     "virtio-vga with virgl draws through OpenGL: the virtio GPU, not llvmpipe",
     machines::kQemuVirgl.sysfs,
     machines::kQemuVirgl.vulkan,
     {0x1af4, 0x1050, "Red Hat, Inc. Virtio 1.0 GPU", 0, 1, 1, 1, false}},
    {"VmwareSvga3d",
     "VMware's SVGA with 3D draws through OpenGL: the SVGA adapter, not llvmpipe",
     machines::kVmwareSvga3d.sysfs,
     machines::kVmwareSvga3d.vulkan,
     {0x15ad, 0x0405, "VMware SVGA II Adapter", 0, 1, 1, 1, false}},

    // WSL2: the virtual device only stands in for the host's GPU, which dozen lists.
    {"Wsl2Radeon780m",
     "WSL2: the host's APU as dozen lists it, not the Hyper-V stand-in",
     machines::kWsl2Radeon780m.sysfs,
     machines::kWsl2Radeon780m.vulkan,
     {0x1002, 0x1900, "Microsoft Direct3D12 (AMD Radeon(TM) Graphics)", 0, 4, 4, 16, true}},
    {"Wsl2WithoutDozen",
     "WSL2 without dozen: llvmpipe renders, not the stand-in",
     machines::kWsl2Radeon780m.sysfs,
     {kLlvmpipeVk},
     kSoftware},
    {"Wsl2WithoutVulkan",
     "WSL2 without a Vulkan answer: the stand-in is all there is to tell",
     machines::kWsl2Radeon780m.sysfs,
     {},
     {0x1414, 0x008e, "Microsoft Corporation Basic Render Driver", 0, 1, 1, 1, false}},

    {"SandyBridgeGt540mThroughOpenGl",
     "two GPUs without a Vulkan driver: the discrete one, with its own OpenGL's capabilities",
     machines::kSandyBridgeGt540m.sysfs,
     {machines::kSandyBridgeGl, machines::kGt540mGl},
     {0x10de, 0x0df4, "NVIDIA Corporation GF108M [GeForce GT 540M]", 0, 4, 4, 16, true},
     {},
     false},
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
    EXPECT_EQ(
        DecideAdapterFacts(JoinGpus(ReadGpuAdapters(sys.Root()), GetParam().vulkan), GetParam().selection, names),
        GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Machines, AdapterFactsFallback, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.tag; });

// The same machines as the installed renderer sees them: the Vulkan devices
// reported by a fake driver to the loader and asked by the helper, sysfs
// and the id database redirected. No devices: no driver the loader can use.
class ThroughTheHelper : public testing::TestWithParam<Case> {};

TEST_P(ThroughTheHelper, AnswersAsDecidedFromTheDevicesDirectly)
{
    SCOPED_TRACE(GetParam().name);
    FakeSysfs sys;
    GetParam().machine(sys);
    TempFolder drivers;
    const std::string manifest = GetParam().vulkan.empty()
                                     ? (drivers / "none.json").string()
                                     : WriteFakeIcd(drivers.path(), "machine", GetParam().vulkan).string();
    ScopedEnv only("VK_DRIVER_FILES", manifest.c_str());
    ScopedEnv before("VK_ICD_FILENAMES", manifest.c_str());
    ProbeSources sources;
    sources.sysfsRoot = sys.Root();
    sources.pciIdsPath = sys.WriteFile("pci.ids", kTestPciIds).string();
    sources.vulkanHelper = CONFIG_VULKAN_PROBE;
    sources.selection = GetParam().selection;
    SystemProbe probe(sources);
    EXPECT_EQ(probe.Adapter(), GetParam().expected);
}

std::vector<Case> HelperCases()
{
    std::vector<Case> cases;
    std::copy_if(std::begin(kCases), std::end(kCases), std::back_inserter(cases),
                 [](const Case& c) { return c.throughTheHelper; });
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Machines, ThroughTheHelper, testing::ValuesIn(HelperCases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.tag; });

// Which GPU the rule takes, and the reason the maintainer is shown. A
// choice that names no GPU of the machine, or is no choice at all (junk
// after the ids), is passed over; DRI_PRIME=1 asks for another GPU, never
// for the processor. A Vulkan device joins the sysfs GPU on its
// own PCI slot only: of two alike cards, the one on the display closed to
// the player (its render node), the other card's device is not its own.
TEST(ChooseGpu, TakesThePlayersChoiceElseADiscreteGpuElseTheBootDisplayAdapter)
{
    using namespace machines;
    const Machine wsl2Lavapipe{"WSL2 without dozen", "", kWsl2Radeon780m.sysfs, {kLlvmpipeVk}};
    const Machine kTwoGtx1070FirstOnly{"two GeForce GTX 1070, Vulkan listing the first",
                                       kTwoGtx1070.source,
                                       kTwoGtx1070.sysfs,
                                       {kGtx1070FirstVk}};
    const Machine kSteamDeckWithLavapipe{
        "Steam Deck with lavapipe installed", kSteamDeck.source, kSteamDeck.sysfs, {kVanGoghVk, kLavapipe11Vk}};
    const struct {
        const Machine& machine;
        GpuSelection selection;
        const char* address;  // of the GPU taken; "" for one without a PCI slot
        ChoiceReason reason;
    } cases[] = {
        {kRaptorLakeRtx4050, {}, "0000:01:00.0", ChoiceReason::Discrete},
        {kRaptorLakeRtx4050, {"", "", true}, "0000:01:00.0", ChoiceReason::NvidiaPrimeOffload},
        {kRaptorLakeRtx4050, {"", "8086:a7a0", false}, "0000:00:02.0", ChoiceReason::MesaVkDeviceSelect},
        {kRaptorLakeRtx4050, {"8086:a7a0", "", false}, "0000:00:02.0", ChoiceReason::DriPrime},
        {kRaptorLakeRtx4050, {"", "1234:5678", false}, "0000:01:00.0", ChoiceReason::Discrete},
        {kRaptorLakeRtx4050, {"pci-0000_09_00_0", "", false}, "0000:01:00.0", ChoiceReason::Discrete},
        {kRavenRx560x, {"1", "", false}, "0000:01:00.0", ChoiceReason::DriPrime},
        {kRavenRx560x, {"0", "", false}, "0000:01:00.0", ChoiceReason::Discrete},
        {kSteamDeck, {}, "0000:04:00.0", ChoiceReason::Only},
        {kSteamDeck, {"1", "", false}, "0000:04:00.0", ChoiceReason::Only},
        {kSteamDeckWithLavapipe, {}, "0000:04:00.0", ChoiceReason::Integrated},
        {kRadeonHd6870, {"1", "", false}, "0000:01:00.0", ChoiceReason::Discrete},
        {kRaptorLakeRtx4050, {"", "8086:a7a0x", false}, "0000:01:00.0", ChoiceReason::Discrete},
        {kRaptorLakeRtx4050, {"", "8086x:a7a0", false}, "0000:01:00.0", ChoiceReason::Discrete},
        {kRaptorLakeRtx4050, {"8086:a7a0x", "", false}, "0000:01:00.0", ChoiceReason::Discrete},
        {kRavenRx560x, {"", "1002:15ddx", false}, "0000:01:00.0", ChoiceReason::Discrete},
        {kTwoGtx1070, {}, "0000:02:00.0", ChoiceReason::BootDisplay},
        {kTwoGtx1070FirstOnly, {}, "0000:01:00.0", ChoiceReason::MostDedicatedMemory},
        {kGt630Gtx1080, {}, "0000:05:00.0", ChoiceReason::MostDedicatedMemory},
        {kRadeonHd6870, {}, "0000:01:00.0", ChoiceReason::Discrete},
        {kQemuQxl, {}, "", ChoiceReason::Software},
        {kQemuQxl, {"pci-0000_00_02_0", "", false}, "", ChoiceReason::Software},
        {kQemuVirgl, {}, "0000:00:02.0", ChoiceReason::Integrated},
        {kWsl2Radeon780m, {}, "", ChoiceReason::Integrated},
        {wsl2Lavapipe, {}, "", ChoiceReason::Software},
        {wsl2Lavapipe, {"1", "", false}, "", ChoiceReason::Software},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.machine.name) + " " + c.selection.driPrime + " " +
                     c.selection.mesaVkDeviceSelect);
        FakeSysfs sys;
        c.machine.sysfs(sys);
        const std::vector<GpuCandidate> gpus = JoinGpus(ReadGpuAdapters(sys.Root()), c.machine.vulkan);
        const std::optional<GpuChoice> choice = ChooseGpu(gpus, c.selection);
        ASSERT_TRUE(choice);
        const GpuCandidate& chosen = gpus[choice->index];
        EXPECT_EQ(chosen.pci ? chosen.pci->address : "", c.address);
        EXPECT_EQ(choice->reason, c.reason) << ChoiceReasonText(choice->reason);
    }

    FakeSysfs sys;
    machines::kStrixRtx4060.sysfs(sys);
    EXPECT_EQ(FindDisplayAdapter(sys.Root())->address, "0000:c4:00.0")
        << "boot_display, where boot_vga is missing";
    EXPECT_EQ(ChooseGpu({}, {}), std::nullopt);
    const std::vector<GpuCandidate> software = JoinGpus({}, {kLlvmpipeVk});
    EXPECT_EQ(ChooseGpu(software, {})->reason, ChoiceReason::Software);
}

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
    EXPECT_EQ(DecideAdapterFacts(JoinGpus({}, {gpu}), {}, {}).maxAnisotropy, 15u);
    // The video page reads the low 16 bits as signed: 32767 is the most it takes.
    for (float reported : {32767.0f, 32768.0f, 65535.0f, 1e9f}) {
        gpu.maxSamplerAnisotropy = reported;
        EXPECT_EQ(DecideAdapterFacts(JoinGpus({}, {gpu}), {}, {}).maxAnisotropy, 32767u) << reported;
    }
    // Below 1 is no anisotropy at all, which is 1, never 0.
    gpu.maxSamplerAnisotropy = 0.5f;
    EXPECT_EQ(DecideAdapterFacts(JoinGpus({}, {gpu}), {}, {}).maxAnisotropy, 1u);
    gpu.maxSamplerAnisotropy = 16.0f;
    gpu.samplerAnisotropy = false;
    EXPECT_EQ(DecideAdapterFacts(JoinGpus({}, {gpu}), {}, {}).maxAnisotropy, 1u);
}

TEST(WaterReflectionsRule, NeedsClipDistancesAndRenderToTexture)
{
    VulkanDevice gpu = kNvidiaVk;
    gpu.shaderClipDistance = false;
    EXPECT_FALSE(DecideAdapterFacts(JoinGpus({}, {gpu}), {}, {}).waterReflections);
    gpu = kNvidiaVk;
    gpu.renderToTexture32 = false;
    EXPECT_FALSE(DecideAdapterFacts(JoinGpus({}, {gpu}), {}, {}).waterReflections);
}

}  // namespace
}  // namespace renderer
