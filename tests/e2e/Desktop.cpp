#include "tests/e2e/Desktop.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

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

}  // namespace

Desktop::Desktop()
{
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
    const std::string found = Output("timeout " + std::to_string(timeout.count()) +
                                     " xdotool search --sync --name " + Quoted("^" + title + "$") + " 2>/dev/null");
    if (found.empty()) {
        return std::nullopt;
    }
    return found.substr(0, found.find('\n'));
}

bool Desktop::HasWindow(const std::string& title) const
{
    return !Output("xdotool search --name " + Quoted("^" + title + "$") + " 2>/dev/null").empty();
}

void Desktop::Press(const std::string& window, const std::string& keys) const
{
    // A key that closes the window leaves its release with no window to go
    // to; xdotool's complaint about that says nothing.
    Output("timeout 10 xdotool key --window " + window + " " + keys + " 2>/dev/null");
}

void Desktop::Click(const std::string& window, int x, int y) const
{
    Output("timeout 10 xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
           " click 1 2>/dev/null");
}

Program::Program(const std::filesystem::path& folder, const std::string& executable,
                 const std::filesystem::path& registry, const std::filesystem::path& runtime)
{
    m_pid = fork();
    if (m_pid == 0) {
        if (chdir(folder.c_str()) != 0) {
            _exit(127);
        }
        setenv("WINREG_ROOT", registry.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        unsetenv("QT_QPA_PLATFORM");
        const std::string path = "./" + executable;
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
}

Program::~Program()
{
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

std::optional<int> Program::WaitForExit(std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (m_pid > 0) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}
