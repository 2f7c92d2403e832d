// vulkan-probe: asks the Vulkan drivers about the physical devices, and
// OpenGL about each GPU sysfs shows that has no Vulkan driver, and writes the
// answer (VulkanAnswer.h) to standard output. The renderer library runs
// it so that a driver that crashes, hangs or weighs tens of MiB when loaded
// does so here and not in the settings program.
//
// Usage: vulkan-probe [seconds [sysfs]]   ends itself after that many
// seconds; reads the GPUs from the sysfs tree `sysfs` (/sys).
// Exit status: 0 answered; 1 the answer could not be written whole;
// 2 neither Vulkan nor OpenGL could be asked, and nothing was written;
// 3 (a build that checks for leaks) blocks were lost, and nothing was written.
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "libs/base/LeakCheck.h"
#include "libs/renderer/system/vulkan/DriverSelection.h"
#include "libs/renderer/system/vulkan/GlDevices.h"
#include "libs/renderer/system/gpus/SysfsAdapters.h"
#include "libs/renderer/system/vulkan/VulkanAnswer.h"
#include "libs/renderer/system/vulkan/VulkanDevices.h"

extern char** environ;

namespace {

constexpr int kAnswered = 0;
constexpr int kNotWritten = 1;
constexpr int kNotAsked = 2;
constexpr int kLeaked = 3;

// OpenGL's answers for the GPUs sysfs shows without a Vulkan device (none on
// their PCI slot, none without bus information with their ids): the game
// draws on them through OpenGL. Nothing is asked, and no EGL loaded, when
// every GPU has its Vulkan device.
std::vector<renderer::VulkanDevice> GlForGpusWithoutVulkan(
    const std::vector<renderer::PciAdapter>& gpus, const std::filesystem::path& sysfs,
    const std::optional<std::vector<renderer::VulkanDevice>>& vulkan)
{
    std::vector<std::string> without;
    for (const renderer::PciAdapter& adapter : gpus) {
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
    const std::filesystem::path sysfs = argc > 2 && *argv[2] ? argv[2] : "/sys";
    const std::vector<renderer::PciAdapter> gpus = renderer::ReadGpuAdapters(sysfs);
    // Only the drivers of this machine's GPUs are loaded; should they list
    // nothing (a driver this helper does not know by its manifest's name),
    // every driver is asked after all.
    std::vector<std::string> environment;
    for (char** entry = environ; entry && *entry; ++entry)
        environment.emplace_back(*entry);
    const std::optional<std::string> drivers = renderer::DriversToLoad(gpus, environment);
    if (drivers) setenv("VK_LOADER_DRIVERS_SELECT", drivers->c_str(), 1);
    auto devices = renderer::QueryVulkanDevices("libvulkan.so.1");
    if (drivers && (!devices || devices->empty())) {
        unsetenv("VK_LOADER_DRIVERS_SELECT");
        devices = renderer::QueryVulkanDevices("libvulkan.so.1");
    }
    std::vector<renderer::VulkanDevice> gl = GlForGpusWithoutVulkan(gpus, sysfs, devices);
    if (!devices && gl.empty()) return kNotAsked;
    if (!devices) devices.emplace();
    devices->insert(devices->end(), gl.begin(), gl.end());
    const std::string answer = renderer::FormatVulkanAnswer(*devices);
    // The library takes the answer before this process has ended, so a
    // build that checks for leaks checks now too: an answer is given only
    // by a helper that has lost nothing, as when its exit status was waited for.
    if (base::LeaksFoundNow()) return kLeaked;
    if (std::fwrite(answer.data(), 1, answer.size(), stdout) != answer.size()) return kNotWritten;
    // Closed rather than left to the exit: the library takes a whole answer
    // when the output ends, not when this process, with its drivers mapped,
    // has been torn down.
    return std::fclose(stdout) == 0 ? kAnswered : kNotWritten;
}
