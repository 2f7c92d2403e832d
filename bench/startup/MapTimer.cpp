// map_timer: starts a program on the X display and reports how long it took
// until a window with the given title was mapped, taken from the server's
// own MapNotify event rather than by polling, and the program's peak
// resident memory at that moment. The program is killed afterwards.
//
// Usage: map_timer <title> <timeout seconds> <program> [arguments...]
// Prints: <milliseconds> <peak RSS in KiB>, or "timeout" and exits 1.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string Title(Display* display, Window window)
{
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    for (Atom property : {netName, static_cast<Atom>(XA_WM_NAME)}) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, property, 0, 1024, False,
                               property == netName ? utf8 : static_cast<Atom>(AnyPropertyType), &type, &format,
                               &count, &after, &data) == Success &&
            data) {
            std::string title(reinterpret_cast<char*>(data), count);
            XFree(data);
            if (!title.empty()) return title;
        }
    }
    return {};
}

long PeakRssKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: map_timer <title> <timeout seconds> <program> [arguments...]\n");
        return 2;
    }
    const std::string title = argv[1];
    const auto timeout = std::chrono::seconds(std::atoi(argv[2]));
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "map_timer: no X display\n");
        return 2;
    }
    // Top-level windows are children of the root; their MapNotify comes here.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    pid_t pid = -1;
    const auto start = Clock::now();
    if (posix_spawn(&pid, argv[3], nullptr, nullptr, argv + 3, environ) != 0) {
        std::perror("map_timer: posix_spawn");
        return 2;
    }
    const auto deadline = start + timeout;
    bool mapped = false;
    while (!mapped && Clock::now() < deadline) {
        if (XPending(display) == 0) {
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            poll(&fd, 1, 100);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && Title(display, event.xmap.window) == title) mapped = true;
    }
    const auto elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // The sheet has been mapped; let it paint before reading the peak.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const long rss = PeakRssKiB(pid);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    if (!mapped) {
        std::printf("timeout\n");
        return 1;
    }
    std::printf("%.1f %ld\n", elapsed, rss);
    return 0;
}
