#include "SystemProbe.h"

#include <cstdlib>

#include "DrmModes.h"
#include "PciNames.h"
#include "SysfsAdapters.h"
#include "VulkanDevices.h"
#include "XrandrModes.h"

namespace renderer {

ProbeSources ProbeSources::FromEnvironment() {
    ProbeSources sources;
    if (const char* root = std::getenv("CONFIG_RENDERER_SYSFS_ROOT"); root && *root)
        sources.sysfsRoot = root;
    if (const char* ids = std::getenv("CONFIG_RENDERER_PCI_IDS"); ids && *ids)
        sources.pciIdsPath = ids;
    return sources;
}

SystemProbe::SystemProbe(ProbeSources sources) : m_sources(std::move(sources)) {}

const AdapterFacts& SystemProbe::Adapter() {
    if (!m_adapter) {
        const std::string& pciIds = m_sources.pciIdsPath;
        m_adapter = DecideAdapterFacts(
            FindDisplayAdapter(m_sources.sysfsRoot), QueryVulkanDevices(m_sources.vulkanLoader.c_str()),
            [&](std::uint32_t vendor, std::uint32_t device) { return LookupPciName(pciIds, vendor, device); });
    }
    return *m_adapter;
}

const DisplayModes& SystemProbe::Modes() {
    if (!m_modes) {
        // The X display when there is one, else the kernel's connectors,
        // else no modes at all.
        m_modes = QueryXrandrModes(m_sources.displayName);
        if (!m_modes) m_modes = ReadDrmModes(m_sources.sysfsRoot);
        if (!m_modes) m_modes = DisplayModes{};
    }
    return *m_modes;
}

}  // namespace renderer
