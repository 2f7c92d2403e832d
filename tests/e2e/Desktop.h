// A virtual X server for one test, the program started on it, and the
// player's keys sent with xdotool. Every wait is bounded.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

#include "tests/support/XvfbServer.h"

class Desktop {
public:
    Desktop();
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Why the tests cannot run here (no Xvfb, no xdotool, no server); empty when they can.
    const std::string& Unavailable() const { return m_unavailable; }

    // The id of the window titled exactly `title`, waiting up to `timeout`.
    std::optional<std::string> FindWindow(const std::string& title, std::chrono::seconds timeout) const;
    // Whether such a window exists now.
    bool HasWindow(const std::string& title) const;
    // Presses `keys` (xdotool names: Return, Escape, ctrl+Tab) in the window.
    void Press(const std::string& window, const std::string& keys) const;
    // Clicks the left mouse button at `x`, `y` pixels inside the window.
    void Click(const std::string& window, int x, int y) const;

private:
    XvfbServer m_server{"1024x768x24"};
    std::string m_display;
    std::string m_unavailable;
};

// A program started in `folder` on the desktop's display.
class Program {
public:
    Program(const std::filesystem::path& folder, const std::string& executable,
            const std::filesystem::path& registry, const std::filesystem::path& runtime);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The exit status, or nothing when it had not ended within `timeout`
    // (it is then killed).
    std::optional<int> WaitForExit(std::chrono::seconds timeout);

private:
    pid_t m_pid = -1;
};
