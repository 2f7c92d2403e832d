// Whether a display server answers a new client by a deadline: the sockets
// a display's name names, and what a server that answers, one that has
// stopped and none at all each read as.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libs/base/DisplayAnswer.h"
#include "tests/renderer/ScopedEnv.h"
#include "tests/support/StuckSocket.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WestonServer.h"
#include "tests/support/XvfbServer.h"

namespace {

using base::ServerAnswer;
using namespace std::chrono_literals;

base::Deadline Soon()
{
    return std::chrono::steady_clock::now() + 300ms;
}

TEST(DisplayAnswer, TheSocketsOfAnXDisplayName)
{
    auto local = [](const std::string& number) {
        return std::vector<std::string>{std::string(1, '\0') + "/tmp/.X11-unix/X" + number,
                                        "/tmp/.X11-unix/X" + number};
    };
    const struct {
        const char* name;
        std::vector<std::string> sockets;
    } cases[] = {
        {":0", local("0")},
        {":12.1", local("12")},
        {"unix:3", local("3")},
        {"unix/:3", local("3")},
        {"localhost:10.0", {}},  // another host, or ssh's forwarding: the network's
        {"tcp/:0", {}},
        {"", {}},
        {":", {}},
        {":x", {}},
        {":0.", {}},
        {"/nonexistent/socket:0", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(base::XDisplaySockets(c.name), c.sockets) << c.name;
}

TEST(DisplayAnswer, TheSocketOfAWaylandDisplayName)
{
    ScopedEnv runtime("XDG_RUNTIME_DIR", "/run/user/1000");
    EXPECT_EQ(base::WaylandSocketPath("wayland-0"), "/run/user/1000/wayland-0");
    EXPECT_EQ(base::WaylandSocketPath("/tmp/compositor"), "/tmp/compositor");
    EXPECT_EQ(base::WaylandSocketPath(""), "");
    ScopedEnv relative("XDG_RUNTIME_DIR", "run/user/1000");
    EXPECT_EQ(base::WaylandSocketPath("wayland-0"), "");
    EXPECT_EQ(base::WaylandSocketPath("/tmp/compositor"), "/tmp/compositor");
}

TEST(DisplayAnswer, AStoppedServerIsSilentAndAMissingOneUnreached)
{
    TempFolder folder;
    for (const StuckSocket::Stuck how : {StuckSocket::Stuck::kQueueFull, StuckSocket::Stuck::kSilent}) {
        SCOPED_TRACE(NameOf(how));
        const UnusedDisplay unused;
        const StuckSocket x(std::string(1, '\0') + "/tmp/.X11-unix/X" + unused.Name().substr(1), how);
        EXPECT_EQ(base::XDisplayAnswer(unused.Name(), Soon()), ServerAnswer::kSilent);
        const StuckSocket wayland((folder / "wayland-stopped").string(), how);
        EXPECT_EQ(base::WaylandDisplayAnswer((folder / "wayland-stopped").string(), Soon()),
                  ServerAnswer::kSilent);
    }
    const UnusedDisplay nobody;
    EXPECT_EQ(base::XDisplayAnswer(nobody.Name(), Soon()), ServerAnswer::kUnreached);
    EXPECT_EQ(base::WaylandDisplayAnswer((folder / "wayland-none").string(), Soon()), ServerAnswer::kUnreached);
}

TEST(DisplayAnswer, ARunningServerAnswers)
{
    const XvfbServer xvfb("640x480x24");
    if (!xvfb.IsRunning()) GTEST_SKIP() << "Xvfb is not installed or did not start";
    EXPECT_EQ(base::XDisplayAnswer(xvfb.DisplayName(), Soon() + 5s), ServerAnswer::kAnswers);

    TempFolder folder;
    fs::create_directories(folder / "runtime");
    HeadlessWeston weston(folder / "runtime", 640, 480, "wayland-answers");
    if (!weston.IsRunning()) GTEST_SKIP() << "weston is not installed or did not start";
    EXPECT_EQ(base::WaylandDisplayAnswer((folder / "runtime/wayland-answers").string(), Soon() + 5s),
              ServerAnswer::kAnswers);
}

}  // namespace
