#include "libs/renderer/system/DriverSelection.h"

#include <algorithm>

namespace renderer {

namespace {

// Kernel drivers of display-class PCI devices and the manifests of the
// Vulkan drivers that can run on them, as the drivers' packages name them
// (Mesa's RADV, ANV, HASVK, NVK and Venus; AMDVLK; NVIDIA's). "" for a
// kernel driver no Vulkan driver runs on.
struct KernelDriver {
    const char* name;
    const char* manifests;
};
constexpr KernelDriver kKernelDrivers[] = {
    {"amdgpu", "radeon_icd*,amd_icd*,amd_pro_icd*"},
    {"i915", "intel_icd*,intel_hasvk_icd*"},
    {"xe", "intel_icd*"},
    {"nouveau", "nouveau_icd*"},
    {"nvidia", "nvidia_icd*"},
    {"virtio-pci", "virtio_icd*"},
    {"radeon", ""},
    {"vmwgfx", ""},
    {"qxl", ""},
    {"bochs-drm", ""},
    {"cirrus", ""},
    {"ast", ""},
    {"mgag200", ""},
    {"hibmc-drm", ""},
};
constexpr const char* kSoftware = "lvp_icd*";

const char* const kPlayersChoice[] = {"VK_DRIVER_FILES=", "VK_ICD_FILENAMES=", "VK_ADD_DRIVER_FILES=",
                                      "VK_LOADER_DRIVERS_SELECT=", "VK_LOADER_DRIVERS_DISABLE="};

}  // namespace

std::optional<std::string> DriversToLoad(const std::vector<PciAdapter>& gpus,
                                         const std::vector<std::string>& environment)
{
    for (const std::string& entry : environment)
        for (const char* variable : kPlayersChoice)
            if (entry.starts_with(variable) && entry.size() > std::char_traits<char>::length(variable))
                return std::nullopt;
    std::string globs;
    for (const PciAdapter& gpu : gpus) {
        // Not bound yet (a module for the next boot): no driver can use it.
        if (gpu.kernelDriver.empty()) continue;
        const auto known = std::find_if(std::begin(kKernelDrivers), std::end(kKernelDrivers),
                                        [&](const KernelDriver& k) { return gpu.kernelDriver == k.name; });
        if (known == std::end(kKernelDrivers)) return std::nullopt;
        const std::string manifests = known->manifests;
        if (manifests.empty() || globs.find(manifests) != std::string::npos) continue;
        globs += (globs.empty() ? "" : ",") + manifests;
    }
    return globs.empty() ? std::string(kSoftware) : globs;
}

}  // namespace renderer
