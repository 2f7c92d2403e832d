// The screen modes of the current display and the refresh-rate rule.
#pragma once

#include <cstdint>
#include <vector>

namespace renderer {

struct DisplayMode {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t rate = 0;  // whole hertz; 0 when the mode's timings are unknown
};

// A width and height in pixels.
struct ScreenSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

struct DisplayModes {
    int depth = 0;                   // bits per pixel of the display; 0 when there is no display
    std::vector<DisplayMode> modes;  // of every connected output, in the order found
};

// Refresh rate of a mode from its timings: pixel clock over the pixels of a
// frame, twice that for an interlaced mode (a field per scan), half for a
// double-scan one, rounded to whole hertz. 0 when the timings are unknown.
std::uint32_t ModeRate(std::uint64_t dotClock, std::uint32_t hTotal, std::uint32_t vTotal, bool interlaced,
                       bool doubleScan);

// The display offers 16-bit colour only at depth 16, and 32-bit colour at
// depth 24 or 32.
bool DepthOffers(int displayDepth, bool bits32);

// Adds each size the game offers that fits within the display's largest mode
// and that the display has no mode of, as a scaled mode at rate 0: the
// display scales the picture up, as it does for a game asking an emulated
// full-screen mode. A display without modes gets none.
void AddScaledModes(DisplayModes& display);

// The rates of the modes of that size at that colour depth, each once, in the
// order the display lists them.
std::vector<std::uint32_t> RefreshRates(const DisplayModes& display, std::uint32_t width, std::uint32_t height,
                                        bool bits32);

}  // namespace renderer
