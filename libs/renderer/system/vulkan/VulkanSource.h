// The Vulkan devices of this machine, asked of the vulkan-probe helper in a
// process of its own (a driver that crashes, hangs or weighs tens of MiB
// does so there), or read from the player's cache when nothing changed since.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libs/renderer/system/vulkan/HelperProcess.h"
#include "libs/renderer/system/vulkan/VulkanCache.h"
#include "libs/renderer/system/vulkan/VulkanDevices.h"

namespace renderer {

// How long the helper may take. Mesa's software driver answers in about
// 0.1 s and a GPU driver read from a cold disk in well under a second; a
// helper still silent after four has hung, and a player would not wait much
// longer for the window either.
inline constexpr std::chrono::milliseconds kHelperBound{4000};

struct VulkanSourceSettings {
    std::filesystem::path helper;     // absolute; empty: no helper, so no Vulkan
    std::filesystem::path cacheFile;  // empty: no cache
    std::filesystem::path sysfsRoot = "/sys";
    std::chrono::milliseconds bound = kHelperBound;

    bool operator==(const VulkanSourceSettings&) const = default;
};

class VulkanSource {
public:
    // Reads the cache; on a miss starts the helper, which then works while
    // the caller goes on.
    explicit VulkanSource(const VulkanSourceSettings& settings);

    // The devices, waiting for the helper on first use when it was started.
    // A helper that crashed, failed, answered garbage or ran out of time
    // gives what a machine without Vulkan gives: no devices. An answer that
    // lists devices is kept for later starts, whichever GPU it lists.
    const std::vector<VulkanDevice>& Devices();

    // Whether the answer came from the cache (no helper was started).
    bool FromCache() const { return m_fromCache; }

    // Starts a source at once, for the next Take with the same settings: a
    // program that loads this library can have the helper work while its
    // window system starts. A source started so and never taken ends with
    // the process (its helper killed).
    static void StartEarly(const VulkanSourceSettings& settings);
    // The source StartEarly started with `settings`, else a new one.
    static VulkanSource Take(const VulkanSourceSettings& settings);

private:
    VulkanCache m_cache;
    std::string m_fingerprint;
    std::unique_ptr<HelperProcess> m_helper;
    std::optional<std::vector<VulkanDevice>> m_devices;
    bool m_fromCache = false;
};

}  // namespace renderer
