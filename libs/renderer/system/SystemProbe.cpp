#include "libs/renderer/system/SystemProbe.h"

#include <dlfcn.h>

#include <cstdlib>

#include "libs/renderer/system/gpus/PciIds.h"
#include "libs/renderer/system/gpus/SysfsAdapters.h"
#include "libs/renderer/system/vulkan/VulkanDevices.h"
#include "libs/renderer/system/modes/ModeSources.h"

namespace renderer {

namespace {

void Anchor() {}

// The folder of the file this code was loaded from: the game's bin/linux for
// the installed D3D.dll. Never the current directory or PATH.
std::filesystem::path OwnFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&Anchor), &info) == 0 || !info.dli_fname) return {};
    const std::filesystem::path file(info.dli_fname);
    return file.is_absolute() ? file.parent_path() : std::filesystem::path();
}

VulkanSourceSettings VulkanSettings(const ProbeSources& sources)
{
    VulkanSourceSettings settings;
    settings.helper = sources.vulkanHelper;
    settings.cacheFile = sources.vulkanCacheFile;
    settings.sysfsRoot = sources.sysfsRoot;
    settings.bound = sources.vulkanBound;
    return settings;
}

}  // namespace

ProbeSources ProbeSources::FromEnvironment()
{
    ProbeSources sources;
    if (std::filesystem::path folder = OwnFolder(); !folder.empty())
        sources.vulkanHelper = folder / "vulkan-probe";
    sources.vulkanCacheFile = DefaultVulkanCacheFile();
    if (const char* root = std::getenv("CONFIG_RENDERER_SYSFS_ROOT"); root && *root) sources.sysfsRoot = root;
    if (const char* ids = std::getenv("CONFIG_RENDERER_PCI_IDS"); ids && *ids) sources.pciIdsPath = ids;
    sources.selection = GpuSelection::FromEnvironment();
    return sources;
}

SystemProbe::SystemProbe(ProbeSources sources)
    : m_sources(std::move(sources)), m_vulkan(VulkanSource::Take(VulkanSettings(m_sources)))
{
}

void SystemProbe::Prepare(const ProbeSources& sources)
{
    VulkanSource::StartEarly(VulkanSettings(sources));
}

const AdapterFacts& SystemProbe::Adapter()
{
    if (!m_adapter) {
        const std::string& pciIds = m_sources.pciIdsPath;
        m_adapter = DecideAdapterFacts(
            Gpus(), m_sources.selection,
            [&](std::uint32_t vendor, std::uint32_t device) { return LookupPciName(pciIds, vendor, device); });
    }
    return *m_adapter;
}

const std::vector<GpuCandidate>& SystemProbe::Gpus()
{
    if (!m_gpus) m_gpus = JoinGpus(ReadGpuAdapters(m_sources.sysfsRoot), m_vulkan.Devices());
    return *m_gpus;
}

void SystemProbe::ListGpus(RendererGpuReceiver onGpu, void* context)
{
    const std::vector<GpuCandidate>& gpus = Gpus();
    const std::optional<GpuChoice> choice = ChooseGpu(gpus, m_sources.selection);
    const std::string& pciIds = m_sources.pciIdsPath;
    const PciNameLookup names = [&](std::uint32_t vendor, std::uint32_t device) {
        return LookupPciName(pciIds, vendor, device);
    };
    for (std::size_t i = 0; i < gpus.size(); ++i) {
        const GpuCandidate& gpu = gpus[i];
        const AdapterFacts facts = FactsOf(gpu, names);
        const std::string address = gpu.pci ? gpu.pci->address : gpu.vulkan->pciAddress.value_or("");
        const bool chosen = choice && choice->index == i;
        const RendererGpu listed{address.c_str(),
                                 facts.vendorId,
                                 facts.deviceId,
                                 facts.description.c_str(),
                                 GpuKindName(gpu.Kind()),
                                 facts.videoMemoryMiB,
                                 gpu.DrivesDisplay(),
                                 gpu.pci && gpu.vulkan ? "Vulkan and sysfs"
                                 : gpu.pci && gpu.gl   ? "OpenGL and sysfs"
                                 : gpu.pci             ? "sysfs"
                                                       : "Vulkan",
                                 chosen,
                                 chosen ? ChoiceReasonText(choice->reason) : ""};
        onGpu(context, &listed);
    }
}

std::string SystemProbe::RenderingGpuAddress()
{
    const std::vector<GpuCandidate>& gpus = Gpus();
    const std::optional<GpuChoice> choice = ChooseGpu(gpus, m_sources.selection);
    if (!choice || !gpus[choice->index].pci) return {};
    return gpus[choice->index].pci->address;
}

const DisplayModes& SystemProbe::Modes()
{
    if (!m_modes) {
        m_modes = AskModeSources({m_sources.displayName, m_sources.waylandDisplay, m_sources.sysfsRoot,
                                  [this] { return RenderingGpuAddress(); }});
        AddScaledModes(*m_modes);
    }
    return *m_modes;
}

}  // namespace renderer
