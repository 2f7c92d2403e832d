#include "libs/renderer/system/modes/DisplayModes.h"

#include <algorithm>
#include <cmath>

#include "engine/ResolutionTable.h"

namespace renderer {

std::uint32_t ModeRate(std::uint64_t dotClock, std::uint32_t hTotal, std::uint32_t vTotal, bool interlaced,
                       bool doubleScan)
{
    if (dotClock == 0 || hTotal == 0 || vTotal == 0) return 0;
    double rate = static_cast<double>(dotClock) / (static_cast<double>(hTotal) * vTotal);
    if (interlaced) rate *= 2;
    if (doubleScan) rate /= 2;
    return static_cast<std::uint32_t>(std::lround(rate));
}

bool DepthOffers(int displayDepth, bool bits32)
{
    return bits32 ? displayDepth == 24 || displayDepth == 32 : displayDepth == 16;
}

void AddScaledModes(DisplayModes& display)
{
    if (display.modes.empty()) return;
    const DisplayMode largest = *std::max_element(
        display.modes.begin(), display.modes.end(), [](const DisplayMode& a, const DisplayMode& b) {
            return std::uint64_t{a.width} * a.height < std::uint64_t{b.width} * b.height;
        });
    // The full-screen sizes the game draws at: a display without a mode of
    // one of them can still show it scaled, so the renderer offers them
    // whenever they fit.
    for (const Resolution& game : ResolutionTable) {
        const ScreenSize size{static_cast<std::uint32_t>(game.width), static_cast<std::uint32_t>(game.height)};
        const bool real = std::any_of(display.modes.begin(), display.modes.end(), [&](const DisplayMode& mode) {
            return mode.width == size.width && mode.height == size.height;
        });
        if (!real && size.width <= largest.width && size.height <= largest.height)
            display.modes.push_back({size.width, size.height, 0});
    }
}

std::vector<std::uint32_t> RefreshRates(const DisplayModes& display, std::uint32_t width, std::uint32_t height,
                                        bool bits32)
{
    std::vector<std::uint32_t> rates;
    if (!DepthOffers(display.depth, bits32)) return rates;
    for (const DisplayMode& mode : display.modes) {
        if (mode.width != width || mode.height != height) continue;
        if (std::find(rates.begin(), rates.end(), mode.rate) == rates.end()) rates.push_back(mode.rate);
    }
    return rates;
}

}  // namespace renderer
