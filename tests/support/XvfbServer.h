// A virtual X server for the tests that need a display, started on a display
// number the server picks itself so that tests can run side by side; and a
// display on which no server listens, for the tests of a display that
// cannot be reached.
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

// A display number without a server, kept so while this object lives: it
// holds the number's lock file, the one an X server takes before it listens,
// so no server that starts meanwhile (another test's Xvfb) takes the number.
class UnusedDisplay {
public:
    UnusedDisplay();
    ~UnusedDisplay();
    UnusedDisplay(const UnusedDisplay&) = delete;
    UnusedDisplay& operator=(const UnusedDisplay&) = delete;

    const std::string& Name() const { return m_name; }

private:
    std::string m_lock;
    std::string m_name;
};
