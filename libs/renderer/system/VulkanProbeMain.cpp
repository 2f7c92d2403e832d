// vulkan-probe: asks the Vulkan drivers about the physical devices, and
// OpenGL about each GPU sysfs shows that has no Vulkan driver, and writes the
// answer (VulkanAnswer.h) to standard output. The renderer library runs
// it so that a driver that crashes, hangs or weighs tens of MiB when loaded
// does so here and not in the settings program.
//
// Usage: vulkan-probe [seconds]   ends itself after that many seconds.
// Exit status: 0 answered; 1 the answer could not be written whole;
// 2 neither Vulkan nor OpenGL could be asked, and nothing was written.
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "libs/renderer/system/GlDevices.h"
#include "libs/renderer/system/SysfsAdapters.h"
#include "libs/renderer/system/VulkanAnswer.h"
#include "libs/renderer/system/VulkanDevices.h"

namespace {

constexpr int kAnswered = 0;
constexpr int kNotWritten = 1;
constexpr int kNotAsked = 2;

// Where the renderer reads sysfs from, which tests move.
std::filesystem::path SysfsRoot()
{
    const char* root = std::getenv("CONFIG_RENDERER_SYSFS_ROOT");
    return root && *root ? root : "/sys";
}

// OpenGL's answers for the GPUs sysfs shows without a Vulkan device (none on
// their PCI slot, none without bus information with their ids): the game
// draws on them through OpenGL. Nothing is asked, and no EGL loaded, when
// every GPU has its Vulkan device.
std::vector<renderer::VulkanDevice> GlForGpusWithoutVulkan(
    const std::optional<std::vector<renderer::VulkanDevice>>& vulkan)
{
    const std::filesystem::path sysfs = SysfsRoot();
    std::vector<std::string> without;
    for (const renderer::PciAdapter& adapter : renderer::ReadGpuAdapters(sysfs)) {
        const bool has =
            vulkan && std::any_of(vulkan->begin(), vulkan->end(), [&](const renderer::VulkanDevice& d) {
                return d.pciAddress ? *d.pciAddress == adapter.address
                                    : d.vendorId == adapter.vendorId && d.deviceId == adapter.deviceId;
            });
        if (!has) without.push_back(adapter.address);
    }
    std::vector<renderer::VulkanDevice> answers;
    if (without.empty()) return answers;
    for (renderer::VulkanDevice& device : renderer::QueryGlDevices("libEGL.so.1", sysfs))
        if (device.pciAddress && std::find(without.begin(), without.end(), *device.pciAddress) != without.end())
            answers.push_back(std::move(device));
    return answers;
}

}  // namespace

int main(int argc, char** argv)
{
    // The program that asked waits only so long, and kills this one when the
    // time is up; should it die first, nobody would, so end with it, and in
    // any case soon after the wait is over.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    unsigned seconds = argc > 1 ? static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)) : 0;
    alarm(seconds > 0 && seconds < 3600 ? seconds : 10);

    // An empty device list here would be kept as "this machine has no
    // Vulkan" until the drivers change, though access may come any moment.
    auto devices = renderer::QueryVulkanDevices("libvulkan.so.1");
    std::vector<renderer::VulkanDevice> gl = GlForGpusWithoutVulkan(devices);
    if (!devices && gl.empty()) return kNotAsked;
    if (!devices) devices.emplace();
    devices->insert(devices->end(), gl.begin(), gl.end());
    const std::string answer = renderer::FormatVulkanAnswer(*devices);
    if (std::fwrite(answer.data(), 1, answer.size(), stdout) != answer.size()) return kNotWritten;
    return std::fflush(stdout) == 0 ? kAnswered : kNotWritten;
}
