// The helper loads the Vulkan drivers of the machine's GPUs only, and gets
// the same answer as with every driver loaded.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libs/renderer/system/vulkan/DriverSelection.h"
#include "libs/renderer/system/SystemProbe.h"
#include "tests/renderer/FakeSysfs.h"
#include "tests/renderer/Machines.h"
#include "tests/renderer/ScopedEnv.h"
#include "tests/renderer/TestPciIds.h"
#include "tests/support/FakeVulkanDrivers.h"
#include "tests/support/TempFolder.h"

namespace renderer {
namespace {

std::optional<std::string> DriversOf(const machines::Machine& machine, const std::vector<std::string>& env = {})
{
    FakeSysfs sys;
    machine.sysfs(sys);
    return DriversToLoad(ReadGpuAdapters(sys.Root()), env);
}

TEST(DriversToLoad, TheDriversOfEachGpusKernelDriverTheSoftwareOneWhereNoGpuHasOne)
{
    using namespace machines;
    EXPECT_EQ(DriversOf(kRaptorLakeRtx4050), "intel_icd*,intel_hasvk_icd*,nvidia_icd*");
    EXPECT_EQ(DriversOf(kRavenRx560x), "radeon_icd*,amd_icd*,amd_pro_icd*") << "once for two amdgpu GPUs";
    EXPECT_EQ(DriversOf(kStrixRtx4060), "radeon_icd*,amd_icd*,amd_pro_icd*,nvidia_icd*");
    EXPECT_EQ(DriversOf(kTwoGtx1070), "nvidia_icd*");
    EXPECT_EQ(DriversOf(kRadeonHd6870), "lvp_icd*") << "radeon has no Vulkan driver";
    EXPECT_EQ(DriversOf(kQemuQxl), "lvp_icd*") << "QXL has no 3D";
    EXPECT_EQ(DriversOf(kWsl2Radeon780m), "dzn_icd*") << "dozen reaches the host's GPU from WSL2";
    EXPECT_EQ(DriversToLoad({}, {}), "lvp_icd*") << "no GPU at all";

    PciAdapter unbound;
    unbound.address = "0000:01:00.0";
    EXPECT_EQ(DriversToLoad({unbound}, {}), "lvp_icd*") << "a kernel module that loads at the next boot";
    PciAdapter unknown = unbound;
    unknown.kernelDriver = "gma500_gfx";
    EXPECT_EQ(DriversToLoad({unknown}, {}), std::nullopt) << "a kernel driver the table does not know";
}

TEST(DriversToLoad, ThePlayersOwnChoiceOfDriversStands)
{
    for (const char* variable :
         {"VK_DRIVER_FILES=/a.json", "VK_ICD_FILENAMES=/a.json", "VK_ADD_DRIVER_FILES=/a.json",
          "VK_LOADER_DRIVERS_SELECT=*nvidia*", "VK_LOADER_DRIVERS_DISABLE=*lvp*"})
        EXPECT_EQ(DriversOf(machines::kRaptorLakeRtx4050, {"HOME=/home/player", variable}), std::nullopt)
            << variable;
    EXPECT_TRUE(DriversOf(machines::kRaptorLakeRtx4050, {"VK_DRIVER_FILES="})) << "set but empty counts as unset";
}

// Drivers installed as a distribution installs them, under the names of
// the real ones, each a copy of the fake driver reporting what that driver
// would report on the machine: the AMD laptop's GPUs from RADV (or from the
// driver named `listedBy`, RADV then listing none), llvmpipe from lavapipe,
// nothing from the Intel and NVIDIA drivers.
class InstalledDrivers {
public:
    explicit InstalledDrivers(const machines::Machine& machine, const std::string& listedBy = kRadv)
    {
        machine.sysfs(sys);
        fs::create_directories(icd);
        Install(kRadv, listedBy == kRadv ? machine.vulkan : std::vector<VulkanDevice>{});
        if (listedBy != kRadv) Install(listedBy, machine.vulkan);
        Install("intel_icd.x86_64", {});
        Install("nvidia_icd", {});
        Install("lvp_icd.x86_64", {machines::kLavapipe11Vk});
    }

    static constexpr const char* kRadv = "radeon_icd.x86_64";

    void Install(const std::string& name, const std::vector<VulkanDevice>& devices)
    {
        const fs::path manifest = WriteFakeIcd(folder.path(), name, devices);
        fs::rename(manifest, icd / (name + ".json"));
        manifests.push_back((icd / (name + ".json")).string());
    }

    std::vector<std::string> Loaded() const
    {
        std::vector<std::string> loaded;
        for (const std::string& name : Entries(folder.path()))
            if (name.ends_with(".so.loaded")) loaded.push_back(name);
        return loaded;
    }

    AdapterFacts Ask() const
    {
        ProbeSources sources;
        sources.sysfsRoot = sys.Root();
        sources.pciIdsPath = folder.path() / "pci.ids";
        WriteFile(sources.pciIdsPath, kTestPciIds);
        sources.vulkanHelper = CONFIG_VULKAN_PROBE;
        SystemProbe probe(sources);
        return probe.Adapter();
    }

    TempFolder folder;
    FakeSysfs sys;
    const fs::path icd = folder / "share/vulkan/icd.d";
    std::vector<std::string> manifests;
};

// The loader finds the drivers where the distribution puts them, under the
// machine's folder, and nowhere else.
class FoundWhereInstalled {
public:
    explicit FoundWhereInstalled(const InstalledDrivers& machine)
        : home("HOME", machine.folder.path().c_str()),
          data("XDG_DATA_DIRS", (machine.folder / "share").c_str()),
          config("XDG_CONFIG_DIRS", (machine.folder / "etc").c_str())
    {
    }

private:
    ScopedEnv home, data, config;
    ScopedEnv noFiles{"VK_DRIVER_FILES", nullptr};
    ScopedEnv noNames{"VK_ICD_FILENAMES", nullptr};
};

TEST(DriverSelection, OnlyTheGpusDriversLoadAndTheAnswerIsTheSame)
{
    InstalledDrivers machine(machines::kRavenRx560x);
    FoundWhereInstalled found(machine);

    const AdapterFacts selective = machine.Ask();
    EXPECT_EQ(machine.Loaded(), std::vector<std::string>{"libfake_icd_radeon_icd.x86_64.so.loaded"});

    const std::string all = DriverFileList(machine.manifests);
    ScopedEnv every("VK_DRIVER_FILES", all.c_str());
    EXPECT_EQ(machine.Ask(), selective);
    EXPECT_EQ(machine.Loaded().size(), 4u) << "the player's own list loads every driver";
    EXPECT_EQ(selective.description, "AMD Radeon RX 560 Series (RADV POLARIS11)");
}

// The drivers of the GPUs' kernel drivers list no device (the
// distribution's RADV, older than the GPU) while a driver under a name the
// table does not know does (Mesa built by the player, whose manifest is
// "radeon_devenv_icd"): the helper asks again with every driver, and the GPU
// is described by its Vulkan device.
TEST(DriverSelection, SelectedDriversListingNoDeviceAreAskedAgainWithEveryDriver)
{
    InstalledDrivers machine(machines::kRavenRx560x, "radeon_devenv_icd.x86_64");
    FoundWhereInstalled found(machine);

    EXPECT_EQ(machine.Ask().description, "AMD Radeon RX 560 Series (RADV POLARIS11)");
    const std::vector<std::string> loaded = machine.Loaded();
    EXPECT_NE(std::find(loaded.begin(), loaded.end(), "libfake_icd_radeon_devenv_icd.x86_64.so.loaded"),
              loaded.end());
}

}  // namespace
}  // namespace renderer
