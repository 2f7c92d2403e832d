// vulkan-probe: asks the Vulkan drivers about the physical devices and writes
// the answer (VulkanAnswer.h) to standard output. The renderer library runs
// it so that a driver that crashes, hangs or weighs tens of MiB when loaded
// does so here and not in the settings program.
//
// Usage: vulkan-probe [seconds]   ends itself after that many seconds.
// Exit status: 0 answered; 1 the answer could not be written whole;
// 2 Vulkan could not be asked, and nothing was written.
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "libs/renderer/system/VulkanAnswer.h"
#include "libs/renderer/system/VulkanDevices.h"

namespace {

constexpr int kAnswered = 0;
constexpr int kNotWritten = 1;
constexpr int kNotAsked = 2;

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
    const auto devices = renderer::QueryVulkanDevices("libvulkan.so.1");
    if (!devices) return kNotAsked;
    const std::string answer = renderer::FormatVulkanAnswer(*devices);
    if (std::fwrite(answer.data(), 1, answer.size(), stdout) != answer.size()) return kNotWritten;
    return std::fflush(stdout) == 0 ? kAnswered : kNotWritten;
}
