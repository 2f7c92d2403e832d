#include "libs/renderer/system/vulkan/VulkanSource.h"

#include <mutex>

#include "libs/renderer/system/vulkan/VulkanAnswer.h"
#include "libs/renderer/system/vulkan/VulkanFingerprint.h"

namespace renderer {

namespace {

// Far above the few hundred bytes an adapter takes; more is not an answer.
constexpr std::size_t kLargestAnswer = 64 * 1024;

struct EarlySource {
    VulkanSourceSettings settings;
    VulkanSource source;
};

std::mutex g_earlyMutex;
std::optional<EarlySource> g_early;  // started by StartEarly, not yet taken

}  // namespace

VulkanSource::VulkanSource(const VulkanSourceSettings& settings) : m_cache(settings.cacheFile)
{
    if (!settings.cacheFile.empty()) {
        m_fingerprint = VulkanFingerprint(FingerprintSources::OfThisMachine(settings.sysfsRoot));
        if (std::optional<std::string> cached = m_cache.Load(m_fingerprint)) {
            m_devices = ParseVulkanAnswer(*cached);
            m_fromCache = m_devices.has_value();
        }
    }
    if (!m_devices) {
        // The helper ends itself a second after the bound, should this
        // process be gone by then.
        const auto seconds = std::chrono::ceil<std::chrono::seconds>(settings.bound).count() + 1;
        // It reads the GPUs from the same sysfs as this library.
        m_helper = std::make_unique<HelperProcess>(
            settings.helper, std::vector<std::string>{std::to_string(seconds), settings.sysfsRoot.string()},
            settings.bound);
    }
}

const std::vector<VulkanDevice>& VulkanSource::Devices()
{
    if (!m_devices) {
        // The helper closes its output once its answer is written whole,
        // and the answer is taken then; the helper is reaped with this
        // source, by when the kernel has long torn it down.
        std::optional<std::string> answer = m_helper->Output(
            kLargestAnswer, [](const std::string& text) { return ParseVulkanAnswer(text).has_value(); });
        if (answer) m_devices = ParseVulkanAnswer(*answer);
        // Only a real answer is kept: a helper that failed once (a loaded
        // machine, a driver being updated) is asked again next time, and so
        // is a list without devices, which no driver the player can use
        // gives. A GPU whose driver the player cannot use yet leaves the
        // others' answer standing: the access that would change it (a
        // group, a render node's mode or ACL, a bound kernel driver) moves
        // the fingerprint.
        if (m_devices && !m_devices->empty() && !m_fingerprint.empty()) m_cache.Store(m_fingerprint, *answer);
        if (!m_devices) m_devices.emplace();
    }
    return *m_devices;
}

void VulkanSource::StartEarly(const VulkanSourceSettings& settings)
{
    VulkanSource source(settings);
    const std::lock_guard lock(g_earlyMutex);
    g_early.emplace(EarlySource{settings, std::move(source)});
}

VulkanSource VulkanSource::Take(const VulkanSourceSettings& settings)
{
    {
        const std::lock_guard lock(g_earlyMutex);
        if (g_early && g_early->settings == settings) {
            VulkanSource source = std::move(g_early->source);
            g_early.reset();
            return source;
        }
        // Started for other sources: of no use, and its helper goes now.
        g_early.reset();
    }
    return VulkanSource(settings);
}

}  // namespace renderer
