#include "tests/e2e/Desktop.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// How often a wait looks again.
constexpr auto kPoll = 20ms;

// Single quotes for the shell.
std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string Output(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 256> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe)) {
            output += buffer.data();
        }
        pclose(pipe);
    }
    return output;
}

std::string FirstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

// Looks again every kPoll until `ready` answers something or `timeout` passed.
template <class Check>
auto Poll(std::chrono::steady_clock::duration timeout, Check ready) -> decltype(ready())
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        auto answer = ready();
        if (answer || std::chrono::steady_clock::now() > deadline) {
            return answer;
        }
        std::this_thread::sleep_for(kPoll);
    }
}

}  // namespace

bool RunsAsRoot()
{
    return geteuid() == 0;
}

void GiveToPlayer(const std::filesystem::path& path)
{
    if (RunsAsRoot() && lchown(path.c_str(), kPlayerUid, kPlayerGid) != 0) {
        std::perror(path.c_str());
    }
}

Desktop::Desktop()
{
    // A player's UTF-8 locale, whatever the caller's, for the program and
    // for xdotool alike: in the C locale Qt writes the window's WM_NAME,
    // which xdotool matches, in Latin-1, and the Russian title is not found.
    setenv("LC_ALL", "C.UTF-8", 1);
    for (const char* tool : {"Xvfb", "xdotool", "timeout"}) {
        if (!OnPath(tool)) {
            m_unavailable = std::string(tool) + " is not installed (scripts/install-deps.sh installs it)";
            return;
        }
    }
    if (!m_server.IsRunning()) {
        m_unavailable = "Xvfb did not start";
        return;
    }
    m_display = m_server.DisplayName();
    setenv("DISPLAY", m_display.c_str(), 1);
}

Desktop::~Desktop() = default;

std::optional<std::string> Desktop::FindWindow(const std::string& title, std::chrono::seconds timeout) const
{
    return Poll(timeout, [&]() -> std::optional<std::string> {
        const std::string found = FirstLine(Output("timeout 10 xdotool search --onlyvisible --name " +
                                                   Quoted("^" + title + "$") + " 2>/dev/null"));
        if (found.empty()) {
            return std::nullopt;
        }
        return found;
    });
}

bool Desktop::HasWindow(const std::string& title) const
{
    return !Output("timeout 10 xdotool search --onlyvisible --name " + Quoted("^" + title + "$") + " 2>/dev/null")
                .empty();
}

bool Desktop::WaitUntilGone(const std::string& window, std::chrono::seconds timeout) const
{
    return Poll(timeout, [&] {
        const std::string shown = "\n" + Output("timeout 10 xdotool search --onlyvisible --name . 2>/dev/null");
        return shown.find("\n" + window + "\n") == std::string::npos;
    });
}

bool Desktop::Press(const std::string& window, const std::string& keys) const
{
    const bool focused =
        Poll(10s, [&] { return FirstLine(Output("timeout 10 xdotool getwindowfocus 2>/dev/null")) == window; });
    // Typed as the player types: to the focused window, press and release
    // through the server. (Sent to a window instead, a key reaches Qt twice
    // when that window has the focus: the second one lands in whatever
    // window comes next.)
    if (focused) {
        Output("timeout 10 xdotool key " + keys + " 2>/dev/null");
    }
    return focused;
}

void Desktop::Click(const std::string& window, int x, int y) const
{
    Output("timeout 10 xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
           " click 1 2>/dev/null");
}

Program::Program(const std::filesystem::path& folder, const std::string& executable,
                 const std::filesystem::path& registry, const std::filesystem::path& runtime,
                 const ProgramOptions& options)
{
    m_pid = fork();
    if (m_pid == 0) {
        setpgid(0, 0);
        if (chdir(folder.c_str()) != 0) {
            _exit(127);
        }
        setenv("WINREG_ROOT", registry.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        setenv("HOME", runtime.c_str(), 1);
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "QT_QPA_PLATFORM",
                                 "WAYLAND_DISPLAY", "SESSION_MANAGER"}) {
            unsetenv(name);
        }
        // No session bus: none of the host's, and none that libdbus would
        // start on this display for the program (and leave running).
        const std::string noBus = "unix:path=" + (runtime / "no-session-bus").string();
        setenv("DBUS_SESSION_BUS_ADDRESS", noBus.c_str(), 1);
        for (const auto& [name, value] : options.environment) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        if (!options.errors.empty()) {
            const int fd = open(options.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) {
                _exit(127);
            }
        }
        if (options.asPlayer && RunsAsRoot() &&
            (setgroups(0, nullptr) != 0 || setgid(kPlayerGid) != 0 || setuid(kPlayerUid) != 0)) {
            _exit(126);
        }
        const std::string path = "./" + executable;
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (m_pid > 0) {
        setpgid(m_pid, m_pid);  // also from here, so that it holds before either side runs on
    }
}

Program::~Program()
{
    if (m_pid > 0) {
        kill(-m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

std::optional<int> Program::WaitForExit(std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (m_pid > 0) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            // Whatever it started in its group goes with it.
            kill(-m_pid, SIGKILL);
            m_pid = -1;
            m_bDumpedCore = WIFSIGNALED(status) && WCOREDUMP(status);
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(kPoll);
    }
    return std::nullopt;
}
