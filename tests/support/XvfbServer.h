// A virtual X server for the tests that need a display, started on a display
// number the server picks itself so that tests can run side by side.
#pragma once

#include <string>
#include <sys/types.h>

// Whether `program` is an executable on $PATH.
bool OnPath(const std::string& program);

class XvfbServer {
public:
    // Starts Xvfb with `-screen 0 <screen>` and waits (up to ten seconds) until
    // it accepts connections. IsRunning() is false when Xvfb is not installed
    // or did not start. With `keepState` the server does not reset when its
    // last client leaves, so modes a test added survive between clients;
    // without it every client starts from a fresh server, focus included.
    explicit XvfbServer(const std::string& screen, bool keepState = false);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool IsRunning() const { return m_pid > 0 && !m_display.empty(); }
    const std::string& DisplayName() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};
