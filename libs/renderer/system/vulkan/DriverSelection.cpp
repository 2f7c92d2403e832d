#include "libs/renderer/system/vulkan/DriverSelection.h"

#include "libs/renderer/system/gpus/KernelDrivers.h"

namespace renderer {

namespace {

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
        const KernelDriver* known = FindKernelDriver(gpu.kernelDriver);
        if (!known) return std::nullopt;
        const std::string manifests = known->manifests;
        if (manifests.empty() || globs.find(manifests) != std::string::npos) continue;
        globs += (globs.empty() ? "" : ",") + manifests;
    }
    return globs.empty() ? std::string(kSoftware) : globs;
}

}  // namespace renderer
