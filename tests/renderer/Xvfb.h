// A virtual X server for one test, and a client that adds screen modes to it.
#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>

struct _XDisplay;

class XvfbServer {
public:
    // Starts Xvfb with `-screen 0 <screen>` on a display number it picks
    // itself. IsRunning() is false when Xvfb is not installed or did not start.
    explicit XvfbServer(const std::string& screen);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool IsRunning() const { return m_pid > 0 && !m_display.empty(); }
    const std::string& DisplayName() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

// A display name on which no server listens.
std::string UnusedDisplayName();

// Adds modes to the first connected output, the way a mode-setting tool
// does. Xvfb forgets modes when their creator disconnects, so the connection
// stays open as long as this object lives.
class ModeAdder {
public:
    explicit ModeAdder(const std::string& displayName);
    ~ModeAdder();
    ModeAdder(const ModeAdder&) = delete;
    ModeAdder& operator=(const ModeAdder&) = delete;

    // True when the server took the mode.
    bool Add(const std::string& name, std::uint32_t width, std::uint32_t height,
             std::uint64_t dotClock, std::uint32_t hTotal, std::uint32_t vTotal,
             std::uint64_t flags = 0);

private:
    _XDisplay* m_display = nullptr;
    unsigned long m_output = 0;
};
