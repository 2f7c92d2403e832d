#include "tests/support/WestonServer.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace fs = std::filesystem;

HeadlessWeston::HeadlessWeston(const fs::path& runtime, int width, int height, const std::string& socket)
{
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    m_pid = fork();
    if (m_pid == 0) {
        setpgid(0, 0);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        const std::string w = "--width=" + std::to_string(width), h = "--height=" + std::to_string(height);
        const std::string name = "--socket=" + socket;
        freopen("/dev/null", "w", stdout);
        freopen((runtime / "weston.log").c_str(), "w", stderr);
        execlp("weston", "weston", "--backend=headless-backend.so", name.c_str(), "--idle-time=0", w.c_str(),
               h.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    for (int i = 0; i < 200 && m_pid > 0; ++i) {
        if (fs::exists(runtime / socket)) {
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

HeadlessWeston::~HeadlessWeston()
{
    if (m_pid > 0) {
        kill(-m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}
