// Whether a display server answers a new client by a deadline: the sockets
// a display's name names, and what a server that answers, one that has
// stopped and none at all each read as.
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "libs/base/DisplayAnswer.h"
#include "tests/renderer/ScopedEnv.h"
#include "tests/support/StuckSocket.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WestonServer.h"
#include "tests/support/XvfbServer.h"

// Last: Xlib's macros (None, Success) would rename test library names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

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

// A text on the X server's root window, which it keeps until it resets
// (when its last client leaves); false where the client was refused.
bool MarkRoot(const std::string& display, const char* text)
{
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return false;
    XChangeProperty(x, DefaultRootWindow(x), XInternAtom(x, "CONFIG_TEST_MARK", False), XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(text),
                    static_cast<int>(std::strlen(text)));
    XCloseDisplay(x);  // flushes, and leaves
    return true;
}

std::optional<std::string> RootMark(const std::string& display)
{
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return std::nullopt;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string mark;
    if (XGetWindowProperty(x, DefaultRootWindow(x), XInternAtom(x, "CONFIG_TEST_MARK", False), 0, 64, False,
                           XA_STRING, &type, &format, &count, &after, &data) == Success &&
        data) {
        mark.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    XCloseDisplay(x);
    return mark;
}

// The program asks the display before Qt connects to it: a server with no
// other client (Xvfb as xvfb-run starts it) would reset when the asking
// connection left, and refuse Qt's while it did. Held open until then, the
// asking connection keeps it from resetting in between.
TEST(DisplayAnswer, AHeldAnswerKeepsAServerWithNoOtherClientFromResetting)
{
    const XvfbServer xvfb("640x480x24");  // resets when its last client leaves
    if (!xvfb.IsRunning()) GTEST_SKIP() << "Xvfb is not installed or did not start";

    int held = -1;
    ASSERT_EQ(base::XDisplayAnswer(xvfb.DisplayName(), Soon() + 5s, &held), ServerAnswer::kAnswers);
    ASSERT_GE(held, 0);
    ASSERT_TRUE(MarkRoot(xvfb.DisplayName(), "kept"));
    EXPECT_EQ(RootMark(xvfb.DisplayName()), "kept");  // no reset while the answer is held
    close(held);

    // The same server resets once its last client has left: the mark is gone,
    // or the client came while it reset and was refused, as Qt's was.
    MarkRoot(xvfb.DisplayName(), "kept");
    EXPECT_NE(RootMark(xvfb.DisplayName()), "kept");

    // Without `held` nothing of the asking connection stays.
    EXPECT_EQ(base::XDisplayAnswer(xvfb.DisplayName(), Soon() + 5s), ServerAnswer::kAnswers);
}

}  // namespace
