// Where the probe reads the machine from, and the answers it keeps for the
// lifetime of one renderer descriptor.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "libs/renderer/RendererGpus.h"
#include "libs/renderer/system/choice/AdapterDecision.h"
#include "libs/renderer/system/modes/DisplayModes.h"
#include "libs/renderer/system/vulkan/VulkanSource.h"

namespace renderer {

struct ProbeSources {
    std::filesystem::path sysfsRoot = "/sys";
    std::string pciIdsPath = "/usr/share/misc/pci.ids";  // Debian's pci.ids package
    std::string displayName;                             // empty: the DISPLAY environment variable
    std::string waylandDisplay;                          // empty: the WAYLAND_DISPLAY environment variable
    // The program that asks Vulkan (absolute; empty: no Vulkan), the cache of
    // its answer (empty: none) and how long it may take.
    std::filesystem::path vulkanHelper;
    std::filesystem::path vulkanCacheFile;
    std::chrono::milliseconds vulkanBound = kHelperBound;
    // How the player picks the GPU the game renders on.
    GpuSelection selection;

    // The defaults: vulkan-probe beside this library, the player's cache,
    // with the sysfs root and the id database redirected by
    // CONFIG_RENDERER_SYSFS_ROOT and CONFIG_RENDERER_PCI_IDS when set; these
    // only move where hardware facts are read from.
    static ProbeSources FromEnvironment();
};

class SystemProbe {
public:
    // Starts asking Vulkan at once (VulkanSource.h); the rest is asked on
    // first use.
    explicit SystemProbe(ProbeSources sources);

    // Starts asking Vulkan now, for the next probe made with the same
    // sources: that one takes the answer, or the helper still at work.
    static void Prepare(const ProbeSources& sources);

    // Asked on first use and kept: an X connection costs milliseconds, and
    // the program asks many times.
    const AdapterFacts& Adapter();
    // Every GPU found, in the order the choice ranks from (JoinGpus).
    const std::vector<GpuCandidate>& Gpus();
    // Hands each GPU, as the maintainer's listing shows it, to `onGpu`.
    void ListGpus(RendererGpuReceiver onGpu, void* context);
    // The modes of the first mode source that answers (ModeSources.h), with
    // the game's sizes the screen can show scaled.
    const DisplayModes& Modes();

private:
    // The PCI address of the GPU the game renders on; empty when none has one.
    std::string RenderingGpuAddress();

    ProbeSources m_sources;
    VulkanSource m_vulkan;
    std::optional<std::vector<GpuCandidate>> m_gpus;
    std::optional<AdapterFacts> m_adapter;
    std::optional<DisplayModes> m_modes;
};

}  // namespace renderer
