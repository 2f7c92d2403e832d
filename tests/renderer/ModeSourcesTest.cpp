// Which source gives the screen modes: the first that answers of the X
// display, the Wayland compositor and the kernel's connectors, in that order,
// with real servers (Xvfb, a headless weston) and a fake sysfs.
#include <filesystem>

#include <gtest/gtest.h>

#include "libs/renderer/system/modes/ModeSources.h"
#include "tests/renderer/FakeSysfs.h"
#include "tests/renderer/ScopedEnv.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WestonServer.h"
#include "tests/support/XvfbServer.h"

namespace renderer {
namespace {

namespace fs = std::filesystem;

TEST(ModeSources, TheFirstThatAnswersOfXThenWaylandThenTheConnectors)
{
    TempFolder folder;
    const fs::path runtime = folder / "runtime";
    fs::create_directories(runtime);
    HeadlessWeston weston(runtime, 1366, 768, "wayland-sources");
    XvfbServer xvfb("1280x1024x24");
    if (!weston.IsRunning() || !xvfb.IsRunning())
        GTEST_SKIP() << "weston or Xvfb is not installed or did not start";
    ScopedEnv runtimeDir("XDG_RUNTIME_DIR", runtime.c_str());
    ScopedEnv noX("DISPLAY", nullptr);
    ScopedEnv noWayland("WAYLAND_DISPLAY", nullptr);
    ScopedEnv noSway("SWAYSOCK", nullptr);
    const UnusedDisplay noXServer;
    FakeSysfs console;
    console.AddConnector("card0-eDP-1", "connected", {"1920x1080"});

    // Each source's screen has a size of its own. Knowing the GPU may wait
    // for the Vulkan helper: only the connectors ask which it is.
    const struct {
        const char* what;
        std::string x, wayland;
        std::uint32_t width, height;
        int gpuAsked;
    } cases[] = {
        {"both answer: X's screen", xvfb.DisplayName(), "wayland-sources", 1280, 1024, 0},
        {"X named but silent: the compositor's", noXServer.Name(), "wayland-sources", 1366, 768, 0},
        {"Wayland alone", "", "wayland-sources", 1366, 768, 0},
        {"neither answers: the connectors", noXServer.Name(), "wayland-nothing", 1920, 1080, 1},
        {"nothing named: the connectors", "", "", 1920, 1080, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int asked = 0;
        const DisplayModes display = AskModeSources({c.x, c.wayland, console.Root(), [&] {
                                                         ++asked;
                                                         return std::string();
                                                     }});
        ASSERT_EQ(display.modes.size(), 1u);
        EXPECT_EQ(display.modes[0].width, c.width);
        EXPECT_EQ(display.modes[0].height, c.height);
        EXPECT_EQ(asked, c.gpuAsked);
    }

    FakeSysfs headless;  // no source answers: a display without modes
    const DisplayModes none = AskModeSources({"", "", headless.Root(), {}});
    EXPECT_EQ(none.depth, 0);
    EXPECT_TRUE(none.modes.empty());
}

}  // namespace
}  // namespace renderer
