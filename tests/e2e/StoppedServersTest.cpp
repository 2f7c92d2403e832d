// The installed program where a server it asks at start-up has stopped: its
// queue full, so that a connect() would wait for ever, or connections taken
// and never answered. A sway or a session bus that does not answer costs the
// sheet a few seconds, never the sheet; a display server that does not
// answer gets one line and status 1, not a program that waits for ever
// without a window.
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/SystemRendererFolder.h"
#include "tests/support/StuckSocket.h"
#include "tests/support/WestonServer.h"
#include "tests/support/XvfbServer.h"

namespace {

using namespace std::chrono_literals;
using Stuck = StuckSocket::Stuck;

class StoppedServers : public SystemRendererFolder, public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!desktop.Unavailable().empty()) GTEST_SKIP() << desktop.Unavailable();
        LayOut();
    }

    // Whether the program made its sheet's window, by the client's own
    // protocol log (a headless compositor shows nobody the window), before
    // it ended or a generous while passed.
    bool SheetMade(Program& config, const fs::path& log)
    {
        const std::string made = "set_title(\"" + kSheetTitle + "\")";
        for (int i = 0; i < 600; ++i) {
            if (fs::exists(log) && ReadFile(log).find(made) != std::string::npos) return true;
            if (config.WaitForExit(0s)) return false;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }
};

TEST_F(StoppedServers, ASwayThatDoesNotAnswerLeavesTheSheetToOpen)
{
    HeadlessWeston weston(runtime, 1024, 768, "wayland-game");
    if (!weston.IsRunning()) GTEST_SKIP() << "weston is not installed or did not start";
    for (const Stuck how : {Stuck::kQueueFull, Stuck::kSilent}) {
        SCOPED_TRACE(NameOf(how));
        const fs::path swaySocket = folder / "sway-ipc.sock";
        const StuckSocket sway(swaySocket.string(), how);
        ProgramOptions options;
        options.environment = {{"DISPLAY", std::nullopt},
                               {"WAYLAND_DISPLAY", "wayland-game"},
                               {"SWAYSOCK", swaySocket.string()},
                               {"WAYLAND_DEBUG", "1"}};
        options.errors = folder / (std::string("errors-") + NameOf(how) + ".txt");
        Program config(bin, "Config", folder / "winreg", runtime, options);
        EXPECT_TRUE(SheetMade(config, options.errors)) << ReadFile(options.errors).substr(0, 2000);
    }
}

TEST_F(StoppedServers, ASessionBusThatDoesNotAnswerLeavesTheSheetToOpenAndSave)
{
    for (const Stuck how : {Stuck::kQueueFull, Stuck::kSilent}) {
        SCOPED_TRACE(NameOf(how));
        fs::remove(data / "config.ini");
        const fs::path busSocket = folder / "bus";
        const StuckSocket bus(busSocket.string(), how);
        ProgramOptions options;
        options.environment = {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + busSocket.string()}};
        Program config(bin, "Config", folder / "winreg", runtime, options);
        const auto sheet = desktop.FindWindow(kSheetTitle, 60s);
        ASSERT_TRUE(sheet) << "no settings sheet appeared";
        desktop.Press(*sheet, "Return");
        EXPECT_EQ(config.WaitForExit(30s), 0);
        EXPECT_TRUE(fs::exists(data / "config.ini"));
    }
}

TEST_F(StoppedServers, ADisplayServerThatDoesNotAnswerIsNamedInOneLine)
{
    for (const Stuck how : {Stuck::kQueueFull, Stuck::kSilent}) {
        const UnusedDisplay unused;
        const StuckSocket x(std::string(1, '\0') + "/tmp/.X11-unix/X" + unused.Name().substr(1), how);
        const StuckSocket wayland((runtime / "wayland-stopped").string(), how);
        const struct {
            const char* display;
            std::vector<std::pair<std::string, std::optional<std::string>>> environment;
            std::string says;
        } cases[] = {
            {"X", {{"DISPLAY", unused.Name()}}, "DISPLAY=\"" + unused.Name() + "\""},
            {"Wayland",
             {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", "wayland-stopped"}},
             "WAYLAND_DISPLAY=\"wayland-stopped\""},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.display) + ", " + NameOf(how));
            ProgramOptions options;
            options.environment = c.environment;
            options.errors = folder / (std::string("errors-") + c.display + "-" + NameOf(how) + ".txt");
            Program config(bin, "Config", folder / "winreg", runtime, options);
            EXPECT_EQ(config.WaitForExit(60s), 1);
            const std::string said = ReadFile(options.errors);
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            EXPECT_NE(said.find("could not be started on"), std::string::npos) << said;
            EXPECT_NE(said.find(c.says), std::string::npos) << said;
            EXPECT_NE(said.find("the display server did not answer"), std::string::npos) << said;
            EXPECT_FALSE(fs::exists(data / "config.ini"));
        }
    }
}

}  // namespace
