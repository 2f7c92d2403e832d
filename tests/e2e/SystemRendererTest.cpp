// The installed program with the game folder's own renderer and its Vulkan
// helper, on a machine whose Vulkan driver crashes, hangs or is slow when
// loaded: the sheet opens all the same, OK writes the settings file, and no
// helper is left running. The program itself never maps a Vulkan library.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/SystemRendererFolder.h"
#include "tests/renderer/ScopedEnv.h"
#include "tests/support/FakeVulkanDrivers.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono_literals;

struct Machine {
    const char* name;
    std::vector<FakeDriver> drivers;
    bool withLlvmpipe;
};

class SystemRendererGame : public SystemRendererFolder, public ::testing::TestWithParam<Machine> {
protected:
    void SetUp() override
    {
        if (!desktop.Unavailable().empty()) GTEST_SKIP() << desktop.Unavailable();
        if (GetParam().withLlvmpipe && LlvmpipeManifest().empty())
            GTEST_SKIP() << "mesa-vulkan-drivers (llvmpipe) is not installed";
        LayOut();
    }

    // The libraries the program has mapped whose names mention Vulkan.
    static std::string VulkanMappings(int pid)
    {
        std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
        std::string found;
        for (std::string line; std::getline(maps, line);)
            if (line.find("vulkan") != std::string::npos || line.find("fake_vulkan_driver") != std::string::npos)
                found += line + "\n";
        return found;
    }
};

TEST_P(SystemRendererGame, SheetOpensAndOkWritesTheSettings)
{
    std::vector<std::string> manifests;
    for (FakeDriver driver : GetParam().drivers)
        manifests.push_back(WriteFakeDriverManifest(drivers, driver));
    if (GetParam().withLlvmpipe) manifests.push_back(LlvmpipeManifest());
    ScopedEnv driverFiles("VK_DRIVER_FILES", DriverFileList(manifests).c_str());
    ScopedEnv cache("XDG_CACHE_HOME", (folder / "cache").c_str());

    Program config(bin, "Config", folder / "winreg", runtime);
    const auto sheet = desktop.FindWindow(kSheetTitle, 20s);
    ASSERT_TRUE(sheet) << "no settings sheet appeared";
    const std::vector<int> running = ProcessesRunning(bin / "Config");
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(VulkanMappings(running[0]), "");

    desktop.Press(*sheet, "Return");
    EXPECT_EQ(config.WaitForExit(20s), 0);
    EXPECT_NE(ReadFile(data / "config.ini").find("[Video]"), std::string::npos);
    EXPECT_TRUE(ProcessesRunning(bin / "vulkan-probe").empty());
}

INSTANTIATE_TEST_SUITE_P(Drivers, SystemRendererGame,
                         ::testing::Values(Machine{"CrashesOnLoad", {FakeDriver::Crashes}, false},
                                           Machine{"HangsOnLoad", {FakeDriver::Hangs}, false},
                                           Machine{"SlowBesideLlvmpipe", {FakeDriver::IsSlow}, true},
                                           Machine{"Llvmpipe", {}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The helper runs once on a first start, begun before the window system
// and taken by the descriptor (not started a second time), and not at all
// on a later start, whose answer is the cache's.
class SystemRendererStarts : public SystemRendererFolder, public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!desktop.Unavailable().empty()) GTEST_SKIP() << desktop.Unavailable();
        if (LlvmpipeManifest().empty()) GTEST_SKIP() << "mesa-vulkan-drivers (llvmpipe) is not installed";
        LayOut();
        // The helper counts its runs and then does its work.
        fs::rename(bin / "vulkan-probe", bin / "vulkan-probe.real");
        WriteFile(bin / "vulkan-probe",
                  "#!/bin/sh\necho run >> '" + runs.string() + "'\nexec \"$0.real\" \"$@\"\n");
        fs::permissions(bin / "vulkan-probe", fs::perms::owner_all);
    }

    std::size_t Runs() const
    {
        const std::string text = fs::exists(runs) ? ReadFile(runs) : "";
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    }

    const fs::path runs = folder / "helper-runs";
};

TEST_F(SystemRendererStarts, AFirstStartRunsTheHelperOnceAndALaterStartNotAtAll)
{
    ScopedEnv driverFiles("VK_DRIVER_FILES", LlvmpipeManifest().c_str());
    ScopedEnv noAdapter("CONFIG_RENDERER_SYSFS_ROOT", (folder / "no-sysfs").c_str());
    for (const std::size_t expected : {1u, 1u}) {
        fs::remove(data / "config.ini");  // a first run's detection asks every time
        Program config(bin, "Config", folder / "winreg", runtime);
        const auto sheet = desktop.FindWindow(kSheetTitle, 20s);
        ASSERT_TRUE(sheet) << "no settings sheet appeared";
        desktop.Press(*sheet, "Return");
        EXPECT_EQ(config.WaitForExit(20s), 0);
        EXPECT_EQ(Runs(), expected);
    }
    EXPECT_TRUE(fs::exists(runtime / ".cache/quillfen-config/vulkan-devices"));  // the program's HOME
}

// The screen's size decides which of the game's sizes are offered: a panel
// with one 1920x1080 mode offers all three, scaled; a screen smaller than
// 800x600 offers none, and the player is told so.
class SystemRendererScreen : public SystemRendererFolder, public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!desktop.Unavailable().empty()) GTEST_SKIP() << desktop.Unavailable();
        LayOut();
    }
};

TEST_F(SystemRendererScreen, OneLargeModeOpensTheSheetAndASmallScreenSaysNoModes)
{
    ScopedEnv noVulkan("VK_DRIVER_FILES", "/nonexistent/no_icd.json");
    ScopedEnv cache("XDG_CACHE_HOME", (folder / "cache").c_str());
    const struct {
        const char* screen;
        const std::string& window;
        bool written;
    } screens[] = {{"1920x1080x24", kSheetTitle, true}, {"640x480x24", kMessageTitle, false}};
    for (const auto& s : screens) {
        SCOPED_TRACE(s.screen);
        // Kept from resetting, as the desktop's own server: between the
        // short-lived clients (xdotool, the program) a resetting server
        // refuses the next one, and the program finds no display.
        XvfbServer screen(s.screen, true);
        ASSERT_TRUE(screen.IsRunning());
        ScopedEnv display("DISPLAY", screen.DisplayName().c_str());
        fs::remove(data / "config.ini");
        Program config(bin, "Config", folder / "winreg", runtime);
        const auto window = desktop.FindWindow(s.window, 20s);
        ASSERT_TRUE(window) << "no " << s.window << " window appeared";
        desktop.Press(*window, "Return");
        EXPECT_TRUE(config.WaitForExit(20s).has_value());
        EXPECT_EQ(fs::exists(data / "config.ini"), s.written);
    }
}

}  // namespace
