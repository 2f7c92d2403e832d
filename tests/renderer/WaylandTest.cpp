// Screen modes of a Wayland session: the output the game's window goes to,
// as a real compositor (headless weston) describes it, and sway's word on
// which output has the focus.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "libs/renderer/system/SwayFocus.h"
#include "libs/renderer/system/SystemProbe.h"
#include "libs/renderer/system/WaylandModes.h"
#include "tests/renderer/FakeSysfs.h"
#include "tests/renderer/ScopedEnv.h"
#include "tests/support/TempFolder.h"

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

// A headless weston of the size given, on a socket of its own in a runtime
// folder of its own; stopped with the object.
class HeadlessWeston {
public:
    HeadlessWeston(const fs::path& runtime, int width, int height)
    {
        fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
        m_pid = fork();
        if (m_pid == 0) {
            setpgid(0, 0);
            setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            const std::string w = "--width=" + std::to_string(width), h = "--height=" + std::to_string(height);
            freopen("/dev/null", "w", stdout);
            freopen((runtime / "weston.log").c_str(), "w", stderr);
            execlp("weston", "weston", "--backend=headless-backend.so", "--socket=wayland-modes", "--idle-time=0",
                   w.c_str(), h.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 200 && m_pid > 0; ++i) {
            if (fs::exists(runtime / "wayland-modes")) {
                m_running = true;
                break;
            }
            if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
                m_pid = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~HeadlessWeston()
    {
        if (m_pid > 0) {
            kill(-m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    bool IsRunning() const { return m_running; }

private:
    pid_t m_pid = -1;
    bool m_running = false;
};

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

}  // namespace
}  // namespace renderer
