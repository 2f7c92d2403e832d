// A virtual X server for one test, the program started on it, and the
// player's keys sent with xdotool. Every wait is bounded and waits for a
// state (a window shown and focused, a process ended), never for time.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>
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

    // The id of the shown window titled exactly `title`, waiting up to `timeout`.
    std::optional<std::string> FindWindow(const std::string& title, std::chrono::seconds timeout) const;
    // Whether such a window is shown now.
    bool HasWindow(const std::string& title) const;
    // Waits up to `timeout` for the window `window` (an id FindWindow gave)
    // to be shown no more; false when it still is.
    bool WaitUntilGone(const std::string& window, std::chrono::seconds timeout) const;
    // Presses `keys` (xdotool names: Return, Escape, ctrl+Tab) in the window,
    // once it has the keyboard focus (up to ten seconds): a key that comes
    // before the window is ready is lost. False when it never got the focus.
    bool Press(const std::string& window, const std::string& keys) const;
    // Clicks the left mouse button at `x`, `y` pixels inside the window.
    void Click(const std::string& window, int x, int y) const;

private:
    // Kept from resetting: a server that resets when its last client leaves
    // (an xdotool call, a program that ended) refuses the clients that come
    // in the meantime, and the next program would find no display.
    XvfbServer m_server{"1024x768x24", true};
    std::string m_display;
    std::string m_unavailable;
};

// The user the end-to-end tests play the player as when they run as root:
// nobody, so that file permissions bind the program as they bind a player.
inline constexpr uid_t kPlayerUid = 65534;
inline constexpr gid_t kPlayerGid = 65534;
// Whether tests run as root, and so start the program as that player.
bool RunsAsRoot();
// Hands `path` to the player (when tests run as root; else it is ours already).
void GiveToPlayer(const std::filesystem::path& path);

struct ProgramOptions {
    // Run as the player above when the tests run as root.
    bool asPlayer = false;
    // Variables set (a value) or removed (none) on top of the test's own.
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
    // Where the standard error stream goes; empty: the test's own.
    std::filesystem::path errors;
};

// A program started in `folder` on the desktop's display, in an environment
// of its own: no session bus (nothing the host runs, and nothing libdbus
// would start for it), HOME and XDG_RUNTIME_DIR in `runtime`, the registry
// store in `registry`. It runs in a process group of its own, and nothing
// of that group outlives this object.
class Program {
public:
    Program(const std::filesystem::path& folder, const std::string& executable,
            const std::filesystem::path& registry, const std::filesystem::path& runtime,
            const ProgramOptions& options = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The exit status (128 + the signal's number for a program a signal
    // ended), or nothing when it had not ended within `timeout` (it is then
    // killed).
    std::optional<int> WaitForExit(std::chrono::seconds timeout);
    // Whether a signal ended it with a core dump.
    bool DumpedCore() const { return m_bDumpedCore; }
    // Its process id, to read what it holds from /proc.
    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    bool m_bDumpedCore = false;
};
