// Where the probe reads the machine from, and the answers it keeps for the
// lifetime of one renderer descriptor.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "AdapterFacts.h"
#include "DisplayModes.h"

namespace renderer {

struct ProbeSources {
    std::filesystem::path sysfsRoot = "/sys";
    std::string pciIdsPath = "/usr/share/misc/pci.ids";  // Debian's pci.ids package
    std::string vulkanLoader = "libvulkan.so.1";
    std::string displayName;  // empty: the DISPLAY environment variable

    // The defaults, with the sysfs root and the id database redirected by
    // CONFIG_RENDERER_SYSFS_ROOT and CONFIG_RENDERER_PCI_IDS when set; these
    // only move where hardware facts are read from.
    static ProbeSources FromEnvironment();
};

class SystemProbe {
public:
    explicit SystemProbe(ProbeSources sources);

    // Asked on first use and kept: a Vulkan instance and an X connection
    // cost milliseconds, and the program asks many times.
    const AdapterFacts& Adapter();
    const DisplayModes& Modes();

private:
    ProbeSources m_sources;
    std::optional<AdapterFacts> m_adapter;
    std::optional<DisplayModes> m_modes;
};

}  // namespace renderer
