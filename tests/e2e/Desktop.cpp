#include "tests/e2e/Desktop.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool OnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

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
    int ready[2];
    if (pipe(ready) != 0) {
        m_unavailable = "no pipe for Xvfb";
        return;
    }
    m_server = fork();
    if (m_server == 0) {
        close(ready[0]);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        const std::string fd = std::to_string(ready[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 10000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(ready[0]);
    if (number.empty()) {
        m_unavailable = "Xvfb did not start";
        return;
    }
    m_display = ":" + number;
    setenv("DISPLAY", m_display.c_str(), 1);
}

Desktop::~Desktop()
{
    if (m_server > 0) {
        kill(m_server, SIGTERM);
        waitpid(m_server, nullptr, 0);
    }
}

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
