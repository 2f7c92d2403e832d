// A headless weston of the size given, on the socket `socket` in a runtime
// folder of its own; stopped with the object.
#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>

class HeadlessWeston {
public:
    HeadlessWeston(const std::filesystem::path& runtime, int width, int height,
                   const std::string& socket = "wayland-modes");
    ~HeadlessWeston();
    HeadlessWeston(const HeadlessWeston&) = delete;
    HeadlessWeston& operator=(const HeadlessWeston&) = delete;

    // False when weston is not installed or did not start.
    bool IsRunning() const { return m_running; }

private:
    pid_t m_pid = -1;
    bool m_running = false;
};
