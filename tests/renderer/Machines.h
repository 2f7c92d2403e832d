// Players' machines as their owners reported them in public (each names the
// report it comes from): what sysfs shows of their GPUs and what their
// Vulkan drivers list. Figures a report does not give (heap sizes, sample
// counts) are those the named driver gives for that chip; PCI ids that a
// report gives only by name are pci.ids's for that name.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/renderer/FakeSysfs.h"
#include "tests/renderer/TestDevices.h"

namespace renderer::machines {

struct Machine {
    const char* name;
    const char* source;
    std::function<void(FakeSysfs&)> sysfs;
    std::vector<VulkanDevice> vulkan;  // a plain start's devices, in the loader's order
};

inline const auto kCpu = VK_PHYSICAL_DEVICE_TYPE_CPU;

// An AMD APU's GPU function: the processor's security processor sits beside
// it on the same PCI device.
inline void AddApu(FakeSysfs& sys, const FakeSysfs::Device& gpu, std::uint32_t pspId)
{
    sys.AddPciDevice(gpu);
    const std::string device = gpu.address.substr(0, gpu.address.size() - 1);
    sys.AddPciFunction(device + "2", 0x1022, pspId, 0x108000);
}

// Raptor Lake-P Iris Xe and an RTX 4050 Laptop GPU: vulkaninfo and the render
// nodes in pop-os/cosmic-comp#2529 (Intel drives the panel, NVIDIA renders).
inline const VulkanDevice kRaptorLakeVk =
    Gpu("Intel(R) Graphics (RPL-P)", 0x8086, 0xa7a0, kIntegrated, "0000:00:02.0", 15731, 0x1F);
inline const VulkanDevice kRtx4050LaptopVk =
    Gpu("NVIDIA GeForce RTX 4050 Laptop GPU", 0x10de, 0x28a1, kDiscrete, "0000:01:00.0", 6141);
inline const Machine kRaptorLakeRtx4050{"Raptor Lake-P with an RTX 4050 Laptop GPU",
                                        "https://github.com/pop-os/cosmic-comp/issues/2529",
                                        [](FakeSysfs& sys) {
                                            sys.AddPciDevice({"0000:00:02.0", 0x8086, 0xa7a0, 0x030000, 1});
                                            sys.AddPciDevice({"0000:01:00.0", 0x10de, 0x28a1, 0x030000, 0});
                                            sys.BindDriver("0000:00:02.0", "i915");
                                            sys.BindDriver("0000:01:00.0", "nvidia");
                                            sys.AddDrmCard(0, "0000:01:00.0");
                                            sys.AddDrmCard(1, "0000:00:02.0");
                                        },
                                        {kRaptorLakeVk, kRtx4050LaptopVk}};

// Raven Ridge (Vega 8) with a Radeon RX 560X, both on amdgpu and RADV:
// vkmark/vkmark#2 ("a laptop with a Vega 8 iGPU and a RX 560X dGPU ... both
// GPUs in vulkaninfo, the Vega 8 being Card0").
inline const VulkanDevice kRavenVk =
    Gpu("AMD Radeon Vega 8 Graphics (RADV RAVEN)", 0x1002, 0x15dd, kIntegrated, "0000:05:00.0", 2048);
inline const VulkanDevice kRx560xVk =
    Gpu("AMD Radeon RX 560 Series (RADV POLARIS11)", 0x1002, 0x67ef, kDiscrete, "0000:01:00.0", 4096);
inline const Machine kRavenRx560x{
    "Raven Ridge APU with a Radeon RX 560X",
    "https://github.com/vkmark/vkmark/issues/2",
    [](FakeSysfs& sys) {
        AddApu(sys, {"0000:05:00.0", 0x1002, 0x15dd, 0x030000, 1, 2048 * kMiB}, 0x15df);
        sys.AddPciDevice({"0000:01:00.0", 0x1002, 0x67ef, 0x030000, 0, 4096 * kMiB});
        sys.BindDriver("0000:05:00.0", "amdgpu");
        sys.BindDriver("0000:01:00.0", "amdgpu");
        sys.AddDrmCard(0, "0000:05:00.0");
        sys.AddDrmCard(1, "0000:01:00.0");
    },
    {kRavenVk, kRx560xVk}};

// Strix Point, a display controller of class 0x0380 (lspci in
// clbr/radeontop#177, at c4:00.0), beside an RTX 4060 Laptop GPU (10de:28a0,
// olealgoritme/gddr6#55) whose boot_vga is 0: neither has boot_vga = 1, and
// Linux 6.18 marks the APU with boot_display. Composed of the two reports.
inline const VulkanDevice kStrixVk =
    Gpu("AMD Radeon 890M Graphics (RADV GFX1150)", 0x1002, 0x150e, kIntegrated, "0000:c4:00.0", 16384);
inline const VulkanDevice kRtx4060LaptopVk =
    Gpu("NVIDIA GeForce RTX 4060 Laptop GPU", 0x10de, 0x28a0, kDiscrete, "0000:01:00.0", 8188);
inline const Machine kStrixRtx4060{
    "Strix Point (class 0x0380) with an RTX 4060 Laptop GPU",
    "https://github.com/clbr/radeontop/issues/177 and https://github.com/olealgoritme/gddr6/pull/55",
    [](FakeSysfs& sys) {
        FakeSysfs::Device strix{"0000:c4:00.0", 0x1002, 0x150e, 0x038000, std::nullopt, 512 * kMiB};
        strix.bootDisplay = true;
        AddApu(sys, strix, 0x17e0);
        sys.AddPciDevice({"0000:01:00.0", 0x10de, 0x28a0, 0x030000, 0});
        sys.BindDriver("0000:c4:00.0", "amdgpu");
        sys.BindDriver("0000:01:00.0", "nvidia");
        sys.AddDrmCard(0, "0000:01:00.0");
        sys.AddDrmCard(1, "0000:c4:00.0");
    },
    {kRtx4060LaptopVk, kStrixVk}};

// The Steam Deck: "GPU0: Device 163f VRAM: 512MB", "CPU: AMD Custom APU 0405"
// (Heroic-Games-Launcher/HeroicGamesLauncher#1378); RADV names it "AMD Custom
// GPU 0405 (RADV VANGOGH)" (Castro-Fidel/PortWINE#620). Its VRAM is the
// firmware's carve-out of the 16 GB of system memory.
inline const VulkanDevice kVanGoghVk =
    Gpu("AMD Custom GPU 0405 (RADV VANGOGH)", 0x1002, 0x163f, kIntegrated, "0000:04:00.0", 1024);
inline const Machine kSteamDeck{
    "Steam Deck",
    "https://github.com/Heroic-Games-Launcher/HeroicGamesLauncher/issues/1378",
    [](FakeSysfs& sys) {
        AddApu(sys, {"0000:04:00.0", 0x1002, 0x163f, 0x030000, 1, 1024 * kMiB}, 0x1649);
        sys.BindDriver("0000:04:00.0", "amdgpu");
        sys.AddDrmCard(0, "0000:04:00.0");
    },
    {kVanGoghVk}};

// Two GeForce GTX 1070 on NVIDIA's driver 535: doitsujin/dxvk#5548 ("I run
// 2 Nvidia GTX 1070s ... the Nvidia 535 proprietary drivers").
inline const VulkanDevice kGtx1070FirstVk =
    Gpu("NVIDIA GeForce GTX 1070", 0x10de, 0x1b81, kDiscrete, "0000:01:00.0", 8192);
inline const VulkanDevice kGtx1070SecondVk =
    Gpu("NVIDIA GeForce GTX 1070", 0x10de, 0x1b81, kDiscrete, "0000:02:00.0", 8192);
inline const Machine kTwoGtx1070{"two GeForce GTX 1070 on NVIDIA's driver",
                                 "https://github.com/doitsujin/dxvk/issues/5548",
                                 [](FakeSysfs& sys) {
                                     sys.AddPciDevice({"0000:01:00.0", 0x10de, 0x1b81, 0x030000, 0});
                                     sys.AddPciDevice({"0000:02:00.0", 0x10de, 0x1b81, 0x030000, 1});
                                     sys.BindDriver("0000:01:00.0", "nvidia");
                                     sys.BindDriver("0000:02:00.0", "nvidia");
                                     sys.AddDrmCard(0, "0000:01:00.0");
                                     sys.AddDrmCard(1, "0000:02:00.0");
                                 },
                                 {kGtx1070FirstVk, kGtx1070SecondVk}};

// A GeForce GT 630 (Fermi) driving the display beside a GeForce GTX 1080,
// both on NVIDIA's driver: Bumblebee-Project/Bumblebee#577 ("gtx630 vs
// gtx1080"; Xorg's "PCI:*(0:3:0:0) 10de:0f00", the star marking the boot VGA
// device, and BusID "PCI:5:0:0" for the GTX 1080). NVIDIA's Vulkan driver
// has no Fermi support: Vulkan lists the GTX 1080 alone.
inline const VulkanDevice kGtx1080Vk =
    Gpu("NVIDIA GeForce GTX 1080", 0x10de, 0x1b80, kDiscrete, "0000:05:00.0", 8192);
inline const Machine kGt630Gtx1080{"a GT 630 on the display beside a GTX 1080",
                                   "https://github.com/Bumblebee-Project/Bumblebee/issues/577",
                                   [](FakeSysfs& sys) {
                                       sys.AddPciDevice({"0000:03:00.0", 0x10de, 0x0f00, 0x030000, 1});
                                       sys.AddPciDevice({"0000:05:00.0", 0x10de, 0x1b80, 0x030000, 0});
                                       sys.BindDriver("0000:03:00.0", "nvidia");
                                       sys.BindDriver("0000:05:00.0", "nvidia");
                                       sys.AddDrmCard(0, "0000:03:00.0");
                                       sys.AddDrmCard(1, "0000:05:00.0");
                                   },
                                   {kGtx1080Vk}};

// A Radeon HD 6870 (TeraScale, the radeon kernel driver, no Vulkan driver):
// its vulkaninfo lists lavapipe only (geerlingguy/raspberry-pi-pcie-devices#543).
inline const VulkanDevice kLavapipe11Vk =
    Gpu("llvmpipe (LLVM 11.0.1, 128 bits)", 0x10005, 0, kCpu, std::nullopt, 3794, 0x5);
inline const Machine kRadeonHd6870{"Radeon HD 6870 without a Vulkan driver",
                                   "https://github.com/geerlingguy/raspberry-pi-pcie-devices/issues/543",
                                   [](FakeSysfs& sys) {
                                       sys.AddPciDevice({"0000:01:00.0", 0x1002, 0x6738, 0x030000, 1});
                                       sys.BindDriver("0000:01:00.0", "radeon");
                                       sys.AddDrmCard(0, "0000:01:00.0");
                                   },
                                   {kLavapipe11Vk}};

// OpenGL's answer for it, as Mesa's r600 driver gives one for a Barts card
// (GL_MAX_SAMPLES 8, 16x anisotropy, clip distances, RGBA8 framebuffers).
inline const VulkanDevice kRadeonHd6870Gl = [] {
    VulkanDevice gl = Gpu("AMD BARTS (DRM 2.50.0 / 5.10.63-v8+, LLVM 11.0.1)", 0, 0, VK_PHYSICAL_DEVICE_TYPE_OTHER,
                          "0000:01:00.0", 0, 0x0F);
    gl.api = DeviceApi::Gl;
    return gl;
}();

// A virtual machine's one display device, bound to `driver`, on the DRM card
// it drives.
inline void AddDisplayCard(FakeSysfs& sys, const FakeSysfs::Device& device, const std::string& driver)
{
    sys.AddPciDevice(device);
    sys.BindDriver(device.address, driver);
    sys.AddDrmCard(0, device.address);
}

// Virtual machines. QEMU's QXL (`kvm -vga qxl`), on which a compositor finds
// no GPU to render with and "needs to ... fall back to llvmpipe"
// (pop-os/cosmic-comp#62); lspci names it "Red Hat, Inc. QXL paravirtual
// graphic card" (libretro/Lakka-LibreELEC#931), 1b36:0100 in pci.ids, at
// QEMU's display slot 00:02.0. Its Vulkan answer is lavapipe's alone.
inline const Machine kQemuQxl{"QEMU with QXL",
                              "https://github.com/pop-os/cosmic-comp/issues/62 and "
                              "https://github.com/libretro/Lakka-LibreELEC/issues/931",
                              [](FakeSysfs& sys) {
                                  AddDisplayCard(sys, {"0000:00:02.0", 0x1b36, 0x0100, 0x030000, 1}, "qxl");
                              },
                              {kLlvmpipeVk}};

// QEMU's standard VGA under Proxmox: "bochs-drm 0000:00:02.0: vgaarb: deactivate
// vga console ... Initialized bochs-drm 1.0.0 20130925 for 0000:00:02.0"
// (amd/xdna-driver#168); "QEMU and Bochs use the same PCI VID/DID
// (0x1234/0x1111)" (SerenityOS/serenity#12722), a vendor pci.ids does not list.
inline const Machine kQemuStdVga{
    "QEMU with its standard VGA",
    "https://github.com/amd/xdna-driver/issues/168 and "
    "https://github.com/SerenityOS/serenity/pull/12722",
    [](FakeSysfs& sys) {
        AddDisplayCard(sys, {"0000:00:02.0", 0x1234, 0x1111, 0x030000, 1}, "bochs-drm");
    },
    {kLlvmpipeVk}};

// QEMU's virtio-vga with virgl (`-device virtio-vga-gl`): OpenGL renders on
// the host's GPU, and "the only available Vulkan adapter is LLVMPipe"
// (linuxmint/mintreport#118). virtio-vga is 1af4:1050 on virtio-pci.
inline const Machine kQemuVirgl{
    "QEMU with virtio-vga and virgl",
    "https://github.com/linuxmint/mintreport/issues/118",
    [](FakeSysfs& sys) {
        AddDisplayCard(sys, {"0000:00:02.0", 0x1af4, 0x1050, 0x030000, 1}, "virtio-pci");
    },
    {kLlvmpipeVk}};

// A VMware guest with 3D: "vmwgfx 0000:00:0f.0: ... Capabilities: ... 3D"
// (NixOS/nixpkgs#239598), the SVGA II adapter 15ad:0405; VMware has no Vulkan
// driver, so Vulkan lists lavapipe alone (bevyengine/bevy#413).
inline const Machine kVmwareSvga3d{
    "VMware guest with SVGA3D",
    "https://github.com/NixOS/nixpkgs/issues/239598 and "
    "https://github.com/bevyengine/bevy/issues/413",
    [](FakeSysfs& sys) {
        AddDisplayCard(sys, {"0000:00:0f.0", 0x15ad, 0x0405, 0x030000, 1}, "vmwgfx");
    },
    {kLlvmpipeVk}};

// WSL2 on a Ryzen 7 PRO 8840HS (Radeon 780M): dozen lists "Microsoft
// Direct3D12 (AMD Radeon(TM) Graphics)", vendorID 0x1002, deviceID 0x1900,
// then llvmpipe, and there is no /dev/dri (microsoft/WSL#41410). sysfs shows
// the host's stand-in "fe50:00:00.0 3D controller: Microsoft Corporation Basic
// Render Driver", 1414:008e (microsoft/WSL#9821), bound to dxgkrnl
// ("Microsoft Basic Render Driver driver: dxgkrnl", https://rvso.com/archives/1073030).
// No report gives dozen's heap; an integrated GPU's is never counted anyway.
inline const VulkanDevice kDozen780mVk =
    Gpu("Microsoft Direct3D12 (AMD Radeon(TM) Graphics)", 0x1002, 0x1900, kIntegrated, std::nullopt, 512);
inline const Machine kWsl2Radeon780m{
    "WSL2 on a Radeon 780M",
    "https://github.com/microsoft/WSL/issues/41410, "
    "https://github.com/microsoft/WSL/issues/9821 and "
    "https://rvso.com/archives/1073030",
    [](FakeSysfs& sys) {
        sys.AddPciDevice({"fe50:00:00.0", 0x1414, 0x008e, 0x030200, std::nullopt});
        sys.BindDriver("fe50:00:00.0", "dxgkrnl");
    },
    {kDozen780mVk, kLlvmpipeVk}};

// A Sandy Bridge laptop with a GeForce GT 540M (Fermi), neither with a
// Vulkan driver: the Dell of Bumblebee-Project/Bumblebee#949 ("Intel
// Corporation 2nd Generation Core Processor Family Integrated Graphics
// Controller", "NVIDIA Corporation GF108M [GeForce GT 540M]"; 0126 is one of
// the ids pci.ids gives the Intel name). OpenGL's answers as Mesa's i965
// gives one for Sandy Bridge (4 samples, no 2) and NVIDIA's driver for Fermi.
inline const Machine kSandyBridgeGt540m{"Sandy Bridge with a GeForce GT 540M",
                                        "https://github.com/Bumblebee-Project/Bumblebee/issues/949",
                                        [](FakeSysfs& sys) {
                                            sys.AddPciDevice({"0000:00:02.0", 0x8086, 0x0126, 0x030000, 1});
                                            sys.AddPciDevice({"0000:01:00.0", 0x10de, 0x0df4, 0x030000, 0});
                                            sys.BindDriver("0000:00:02.0", "i915");
                                            sys.BindDriver("0000:01:00.0", "nvidia");
                                            sys.AddDrmCard(0, "0000:00:02.0");
                                            sys.AddDrmCard(1, "0000:01:00.0");
                                        },
                                        {}};
inline VulkanDevice GlAnswer(std::string renderer, std::string address, VkSampleCountFlags samples)
{
    VulkanDevice gl =
        Gpu(std::move(renderer), 0, 0, VK_PHYSICAL_DEVICE_TYPE_OTHER, std::move(address), 0, samples);
    gl.api = DeviceApi::Gl;
    return gl;
}
inline const VulkanDevice kSandyBridgeGl = GlAnswer("Mesa DRI Intel(R) Sandybridge Mobile", "0000:00:02.0", 0x5);
inline const VulkanDevice kGt540mGl = GlAnswer("GeForce GT 540M/PCIe/SSE2", "0000:01:00.0", 0xF);

}  // namespace renderer::machines
