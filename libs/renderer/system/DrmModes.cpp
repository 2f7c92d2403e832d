#include "libs/renderer/system/DrmModes.h"

#include <charconv>
#include <fstream>
#include <string>

namespace renderer {
namespace fs = std::filesystem;

namespace {

// "1920x1080", or "1920x1080i" for an interlaced mode.
std::optional<DisplayMode> ParseModeName(const std::string& line)
{
    DisplayMode mode;
    const char* end = line.data() + line.size();
    auto [afterWidth, widthError] = std::from_chars(line.data(), end, mode.width);
    if (widthError != std::errc() || afterWidth == end || *afterWidth != 'x') return std::nullopt;
    auto [afterHeight, heightError] = std::from_chars(afterWidth + 1, end, mode.height);
    if (heightError != std::errc() || afterHeight == afterWidth + 1) return std::nullopt;
    return mode;
}

bool IsConnected(const fs::path& connector)
{
    std::ifstream in(connector / "status");
    std::string status;
    std::getline(in, status);
    return status == "connected";
}

}  // namespace

std::optional<DisplayModes> ReadDrmModes(const fs::path& sysfsRoot)
{
    DisplayModes result;
    result.depth = 24;
    bool connected = false;
    std::error_code error;
    for (fs::directory_iterator it(sysfsRoot / "class/drm", error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Connectors are "card<N>-<type>-<index>".
        if (!name.starts_with("card") || name.find('-') == std::string::npos) continue;
        if (!IsConnected(it->path())) continue;
        connected = true;
        std::ifstream modes(it->path() / "modes");
        for (std::string line; std::getline(modes, line);)
            if (auto mode = ParseModeName(line)) result.modes.push_back(*mode);
    }
    if (!connected) return std::nullopt;
    return result;
}

}  // namespace renderer
