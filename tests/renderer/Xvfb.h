// A client that adds screen modes to a virtual X server.
#pragma once

#include <cstdint>
#include <string>

#include "tests/support/XvfbServer.h"

struct _XDisplay;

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
    bool Add(const std::string& name, std::uint32_t width, std::uint32_t height, std::uint64_t dotClock,
             std::uint32_t hTotal, std::uint32_t vTotal, std::uint64_t flags = 0);

private:
    _XDisplay* m_display = nullptr;
    unsigned long m_output = 0;
};
