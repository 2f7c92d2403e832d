// Screen modes of a Wayland session: the output the game's window goes to,
// as a real compositor (headless weston) describes it, and sway's word on
// which output has the focus.
#include <filesystem>

#include <gtest/gtest.h>

#include "libs/renderer/system/modes/SwayFocus.h"
#include "libs/renderer/system/SystemProbe.h"
#include "libs/renderer/system/modes/WaylandModes.h"
#include "tests/renderer/FakeSysfs.h"
#include "tests/renderer/ScopedEnv.h"
#include "tests/support/StuckSocket.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WestonServer.h"

namespace renderer {
namespace {

namespace fs = std::filesystem;
using Rates = std::vector<std::uint32_t>;

TEST(WaylandModes, TheFocusedOutputElseTheFirstWithAModeAtItsRate)
{
    const std::vector<WaylandOutput> outputs = {
        {"DP-1", 0, 0, 0},  // announced without a current mode
        {"DP-2", 2560, 1440, 143912},
        {"HDMI-A-1", 1280, 800, 59940},
    };
    struct Case {
        const char* focused;
        std::uint32_t width, height, rate;
    } cases[] = {
        {"HDMI-A-1", 1280, 800, 60}, {"DP-2", 2560, 1440, 144},
        {"", 2560, 1440, 144},       {"DP-1", 2560, 1440, 144},  // focused but without a mode
        {"eDP-1", 2560, 1440, 144},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focused);
        const auto display = ModesOfOutput(outputs, c.focused);
        ASSERT_TRUE(display);
        EXPECT_EQ(display->depth, 24);
        ASSERT_EQ(display->modes.size(), 1u);
        EXPECT_EQ(display->modes[0].width, c.width);
        EXPECT_EQ(display->modes[0].height, c.height);
        EXPECT_EQ(display->modes[0].rate, c.rate);
    }
    EXPECT_FALSE(ModesOfOutput({{"DP-1", 0, 0, 0}}, "DP-1"));
    EXPECT_FALSE(ModesOfOutput({}, ""));
    const auto unknownRate = ModesOfOutput({{"X", 1024, 768, 0}}, "");
    ASSERT_TRUE(unknownRate);
    EXPECT_EQ(unknownRate->modes[0].rate, 0u);
}

TEST(SwayFocus, TheOutputMarkedFocusedInGetOutputs)
{
    struct Case {
        const char* answer;
        const char* focused;
    } cases[] = {
        {R"([{"name":"HEADLESS-1","focused":false},{"name":"HEADLESS-2","focused":true}])", "HEADLESS-2"},
        {R"([{"name":"HEADLESS-1","focused":false}])", ""},
        {R"([{"focused":true},{"name":7,"focused":true},{"name":"A","focused":"yes"}])", ""},
        {R"({"name":"HEADLESS-1","focused":true})", ""},
        {R"([{"name":"HEADLESS-1","focused":tr)", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(FocusedOutputOf(c.answer), c.focused);
    }
    ScopedEnv noSway("SWAYSOCK", "/nonexistent/sway-ipc.sock");
    EXPECT_EQ(SwayFocusedOutput(), "");
}

TEST(WaylandModes, AHeadlessWestonsOutputAndTheGameSizesThatFit)
{
    TempFolder folder;
    const fs::path runtime = folder / "runtime";
    fs::create_directories(runtime);
    HeadlessWeston weston(runtime, 1366, 768);
    if (!weston.IsRunning()) GTEST_SKIP() << "weston is not installed or did not start";
    ScopedEnv runtimeDir("XDG_RUNTIME_DIR", runtime.c_str());
    ScopedEnv noX("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", "wayland-modes");
    ScopedEnv noSway("SWAYSOCK", nullptr);

    const std::vector<WaylandOutput> outputs = QueryWaylandOutputs("wayland-modes");
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0].width, 1366u);
    EXPECT_EQ(outputs[0].height, 768u);

    FakeSysfs sys;  // no DRM connector: the compositor's answer alone
    ProbeSources sources;
    sources.sysfsRoot = sys.Root();
    SystemProbe probe(sources);
    const DisplayModes& display = probe.Modes();
    struct Case {
        std::uint32_t width, height;
        bool bits32;
        Rates rates;
    } cases[] = {
        {1366, 768, true, {outputs[0].milliHertz / 1000}},  // weston's headless output: 60 Hz
        {800, 600, true, {0}},                              // scaled
        {1024, 768, true, {0}},
        {1280, 1024, true, {}},  // taller than the output
        {1024, 768, false, {}},
    };
    EXPECT_EQ(outputs[0].milliHertz, 60000u);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.bits32 ? "x32" : "x16"));
        EXPECT_EQ(RefreshRates(display, c.width, c.height, c.bits32), c.rates);
    }
    // Nothing listens there: no modes, and no wait.
    EXPECT_TRUE(QueryWaylandOutputs("wayland-nothing").empty());
}

// A compositor or a sway that has stopped answers no question, and nobody
// waits for it: its queue full (a connect() would wait for ever), or
// connections taken and never answered.
TEST(WaylandModes, AStoppedCompositorIsNoAnswer)
{
    TempFolder folder;
    for (const StuckSocket::Stuck how : {StuckSocket::Stuck::kQueueFull, StuckSocket::Stuck::kSilent}) {
        SCOPED_TRACE(NameOf(how));
        const StuckSocket sway((folder / "sway-ipc.sock").string(), how);
        ScopedEnv swaySocket("SWAYSOCK", (folder / "sway-ipc.sock").c_str());
        EXPECT_EQ(SwayFocusedOutput(), "");
        const StuckSocket compositor((folder / "wayland-stuck").string(), how);
        EXPECT_TRUE(QueryWaylandOutputs((folder / "wayland-stuck").string()).empty());
    }
}

// A GET_OUTPUTS reply's header: "i3-ipc", the answer's length, the type.
TEST(SwayFocus, TheAnswerLengthOfAGetOutputsReplyHeader)
{
    auto header = [](const char* magic, std::uint32_t length, std::uint32_t type) {
        std::string bytes(magic, 6);
        bytes.append(reinterpret_cast<const char*>(&length), 4);
        bytes.append(reinterpret_cast<const char*>(&type), 4);
        return bytes;
    };
    struct Case {
        const char* what;
        std::string header;
        std::optional<std::uint32_t> length;
    } cases[] = {
        {"a reply", header("i3-ipc", 120, 3), 120},
        {"an empty one", header("i3-ipc", 0, 3), 0},
        {"the largest taken", header("i3-ipc", 1 << 20, 3), 1 << 20},
        {"longer than any answer", header("i3-ipc", (1 << 20) + 1, 3), std::nullopt},
        {"another message's reply", header("i3-ipc", 120, 4), std::nullopt},
        {"an event", header("i3-ipc", 120, 0x80000000u), std::nullopt},
        {"another magic", header("i3-ipx", 120, 3), std::nullopt},
        {"cut short", header("i3-ipc", 120, 3).substr(0, 13), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetOutputsAnswerLength(c.header), c.length) << c.what;
}

}  // namespace
}  // namespace renderer
