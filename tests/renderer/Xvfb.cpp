#include "Xvfb.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace {

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0) return true;
    return false;
}

}  // namespace

XvfbServer::XvfbServer(const std::string& screen) {
    if (!OnPath("Xvfb")) return;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    m_pid = fork();
    if (m_pid == 0) {
        close(pipeFds[0]);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        std::string fd = std::to_string(pipeFds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    if (m_pid < 0) {
        close(pipeFds[0]);
        return;
    }
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    pollfd ready{pipeFds[0], POLLIN, 0};
    char c;
    while (poll(&ready, 1, 10000) == 1 && read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipeFds[0]);
    if (!number.empty()) m_display = ":" + number;
}

XvfbServer::~XvfbServer() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

std::string UnusedDisplayName() {
    for (int number = 190;; ++number)
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)))
            return ":" + std::to_string(number);
}

ModeAdder::ModeAdder(const std::string& displayName) {
    m_display = XOpenDisplay(displayName.c_str());
    if (!m_display) return;
    Window root = DefaultRootWindow(m_display);
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(m_display, root);
    if (!resources) return;
    for (int i = 0; i < resources->noutput && !m_output; ++i) {
        XRROutputInfo* info = XRRGetOutputInfo(m_display, resources, resources->outputs[i]);
        if (info && info->connection == RR_Connected) m_output = resources->outputs[i];
        if (info) XRRFreeOutputInfo(info);
    }
    XRRFreeScreenResources(resources);
}

ModeAdder::~ModeAdder() {
    if (m_display) XCloseDisplay(m_display);
}

bool ModeAdder::Add(const std::string& name, std::uint32_t width, std::uint32_t height,
                    std::uint64_t dotClock, std::uint32_t hTotal, std::uint32_t vTotal,
                    std::uint64_t flags) {
    if (!m_display || !m_output) return false;
    XRRModeInfo info{};
    std::string modeName = name;
    info.width = width;
    info.height = height;
    info.dotClock = dotClock;
    info.hTotal = hTotal;
    info.vTotal = vTotal;
    info.name = modeName.data();
    info.nameLength = static_cast<unsigned>(modeName.size());
    info.modeFlags = flags;
    RRMode mode = XRRCreateMode(m_display, DefaultRootWindow(m_display), &info);
    if (!mode) return false;
    XRRAddOutputMode(m_display, m_output, mode);
    XSync(m_display, False);
    return true;
}
