// A player's machine for the tests that ask it through the helper the
// descriptor starts: sysfs, the Vulkan drivers (a fake one listing the
// devices given) and EGL (a fake one answering for the OpenGL devices given).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "libs/renderer/system/vulkan/HelperProcess.h"
#include "libs/renderer/system/SystemProbe.h"
#include "libs/renderer/system/vulkan/VulkanAnswer.h"
#include "tests/renderer/FakeSysfs.h"
#include "tests/renderer/Machines.h"
#include "tests/renderer/ScopedEnv.h"
#include "tests/renderer/TestPciIds.h"
#include "tests/support/FakeEgl.h"
#include "tests/support/FakeVulkanDrivers.h"
#include "tests/support/TempFolder.h"

namespace renderer {

// A machine whose Vulkan drivers list `vulkan` and whose EGL answers for
// `gl`, asked through the helper the descriptor starts.
class HelperMachine {
public:
    HelperMachine(const machines::Machine& machine, const std::vector<VulkanDevice>& vulkan,
                  const std::vector<FakeGlDevice>& gl, FormatQuery formatQuery = FormatQuery::Answers)
    {
        machine.sysfs(sys);
        WriteFakeEgl(egl.path(), gl, formatQuery);
        manifest = vulkan.empty() ? (drivers / "none.json").string()
                                  : WriteFakeIcd(drivers.path(), "machine", vulkan).string();
    }

    // The helper's own answer.
    std::optional<std::vector<VulkanDevice>> Answer() const
    {
        const Environment environment(*this);
        HelperProcess helper(CONFIG_VULKAN_PROBE, {"5", sys.Root().string()}, kHelperBound);
        const std::optional<std::string> text = helper.Output(64 * 1024);
        return text ? ParseVulkanAnswer(*text) : std::nullopt;
    }

    AdapterFacts Facts() const
    {
        const Environment environment(*this);
        SystemProbe probe(Sources());
        return probe.Adapter();
    }

    bool EglLoaded() const { return FakeEglLoaded(egl.path()); }

    // Each GPU of the maintainer's listing: its address and what answered
    // for it.
    std::vector<std::string> Listing() const
    {
        const Environment environment(*this);
        SystemProbe probe(Sources());
        std::vector<std::string> listed;
        probe.ListGpus(
            [](void* list, const RendererGpu* gpu) {
                static_cast<std::vector<std::string>*>(list)->push_back(std::string(gpu->address) + " " +
                                                                        gpu->answeredBy);
            },
            &listed);
        return listed;
    }

private:
    ProbeSources Sources() const
    {
        ProbeSources sources;
        sources.sysfsRoot = sys.Root();
        sources.pciIdsPath = (drivers / "pci.ids").string();
        WriteFile(sources.pciIdsPath, kTestPciIds);
        sources.vulkanHelper = CONFIG_VULKAN_PROBE;
        return sources;
    }

    // The fake drivers for the helper: Vulkan's by the loader's list, EGL
    // found first by the dynamic linker.
    struct Environment {
        explicit Environment(const HelperMachine& m)
            : files("VK_DRIVER_FILES", m.manifest.c_str()),
              names("VK_ICD_FILENAMES", m.manifest.c_str()),
              libraries("LD_LIBRARY_PATH", m.egl.path().c_str())
        {
        }
        ScopedEnv files, names, libraries;
    };

    FakeSysfs sys;
    TempFolder drivers, egl;
    std::string manifest;
};

}  // namespace renderer
