// The GPU the game renders on: every GPU the machine shows (sysfs and the
// Vulkan drivers, joined by PCI slot), and the rule that picks one, which is
// the game's renderer's own: the player's explicit choice first, else a
// discrete GPU (the most dedicated memory first), else the boot display
// adapter.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "libs/renderer/system/gpus/SysfsAdapters.h"
#include "libs/renderer/system/vulkan/VulkanDevices.h"

namespace renderer {

// DisplayOnly: a display device without 3D (KernelDrivers.h), never the GPU
// the game renders on. StandIn: WSL2's virtual device, which only stands in
// for the host's GPU that Vulkan lists of its own; described only when
// nothing else is known.
enum class GpuKind { Discrete, Integrated, Virtual, Software, Other, StandIn, DisplayOnly };

// One GPU: as sysfs shows it, as a Vulkan driver lists it, or both; and
// for a GPU sysfs shows without a Vulkan driver, OpenGL's answer for it.
struct GpuCandidate {
    std::optional<PciAdapter> pci;
    std::optional<VulkanDevice> vulkan;
    std::optional<VulkanDevice> gl;

    std::uint32_t VendorId() const;
    std::uint32_t DeviceId() const;
    // The type Vulkan gives, else what sysfs shows and its kernel driver
    // tells (KernelDrivers.h).
    GpuKind Kind() const;
    // Memory of its own: a discrete GPU's VRAM (amdgpu's count, else the
    // largest device-local heap), never the system memory an integrated GPU
    // or an APU sets aside. 0 when unknown.
    std::uint64_t DedicatedBytes() const;
    bool DrivesDisplay() const { return pci && pci->bootDisplay; }
};

// The sysfs adapters with the Vulkan device on the same PCI slot (else one
// without bus information that has the same ids), or else OpenGL's answer
// for that slot, in sysfs's order; then the Vulkan devices no adapter has
// (llvmpipe; a GPU sysfs does not show), in the loader's order. An OpenGL
// answer for no adapter of sysfs is no GPU of its own.
std::vector<GpuCandidate> JoinGpus(const std::vector<PciAdapter>& adapters,
                                   const std::vector<VulkanDevice>& devices);

// The variables by which the player picks the GPU a game renders on.
struct GpuSelection {
    std::string driPrime;             // DRI_PRIME: "1", "pci-0000_01_00_0", "10de:28a1", each maybe with "!"
    std::string mesaVkDeviceSelect;   // MESA_VK_DEVICE_SELECT: "10de:28a1", maybe with "!"
    bool nvidiaPrimeOffload = false;  // __NV_PRIME_RENDER_OFFLOAD=1 (prime-run, switcheroo's NVIDIA GPU)

    static GpuSelection FromEnvironment();
};

// Why the rule took the GPU it took.
enum class ChoiceReason {
    MesaVkDeviceSelect,  // the player named it
    DriPrime,
    NvidiaPrimeOffload,
    Only,                 // the one GPU there is
    Discrete,             // a discrete GPU before an integrated or a virtual one
    MostDedicatedMemory,  // among discrete GPUs, the most memory of its own
    Integrated,           // no discrete GPU: an integrated one before a virtual or software one
    BootDisplay,          // among equals, the one the display was booted on
    FirstInOrder,         // among equals, the first by PCI address
    Software,             // no GPU at all: the CPU renders
};

struct GpuChoice {
    std::size_t index = 0;  // into the list it was chosen from
    ChoiceReason reason = ChoiceReason::FirstInOrder;
};

// The GPU the game renders on; nothing when there is none (a display device
// without 3D is none). A selection that names no GPU of the list is passed
// over, as the loader's layers pass it.
std::optional<GpuChoice> ChooseGpu(const std::vector<GpuCandidate>& gpus, const GpuSelection& selection);

// "discrete", "integrated", "virtual", "software", "other", "stand-in for the
// host's GPU", "display only".
const char* GpuKindName(GpuKind kind);
// A sentence for the maintainer, "a discrete GPU with the most memory of its own".
const char* ChoiceReasonText(ChoiceReason reason);

}  // namespace renderer
