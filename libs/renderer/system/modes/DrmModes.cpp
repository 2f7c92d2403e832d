#include "libs/renderer/system/modes/DrmModes.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <string>

#include "libs/base/FileRead.h"
#include "libs/renderer/system/gpus/SysfsAdapters.h"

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
    return ReadAttributeLine(connector / "status") == "connected";
}

}  // namespace

std::vector<fs::path> DrmConnectorOrder(const fs::path& sysfsRoot, const std::string& gpuAddress)
{
    struct Connector {
        fs::path path;
        bool onGpu;
        bool internal;
    };
    std::vector<Connector> connectors;
    std::error_code error;
    for (fs::directory_iterator it(sysfsRoot / "class/drm", error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Connectors are "card<N>-<type>-<index>".
        const std::size_t dash = name.find('-');
        if (!name.starts_with("card") || dash == std::string::npos) continue;
        std::error_code linkError;
        const fs::path device =
            fs::canonical(sysfsRoot / "class/drm" / name.substr(0, dash) / "device", linkError);
        const bool onGpu = !gpuAddress.empty() && !linkError && device.filename() == gpuAddress;
        const std::string type = name.substr(dash + 1);
        const bool internal = type.starts_with("eDP") || type.starts_with("LVDS") || type.starts_with("DSI");
        connectors.push_back({it->path(), onGpu, internal});
    }
    std::sort(connectors.begin(), connectors.end(), [](const Connector& a, const Connector& b) {
        if (a.onGpu != b.onGpu) return a.onGpu;
        if (a.internal != b.internal) return a.internal;
        return a.path < b.path;
    });
    std::vector<fs::path> order;
    for (const Connector& connector : connectors)
        order.push_back(connector.path);
    return order;
}

std::optional<DisplayModes> ReadDrmModes(const fs::path& sysfsRoot, const std::string& gpuAddress)
{
    for (const fs::path& connector : DrmConnectorOrder(sysfsRoot, gpuAddress)) {
        if (!IsConnected(connector)) continue;
        DisplayModes result;
        result.depth = 24;
        std::istringstream modes(base::ReadSmallFile((connector / "modes").c_str()).value_or(""));
        for (std::string line; std::getline(modes, line);)
            if (auto mode = ParseModeName(line)) result.modes.push_back(*mode);
        return result;
    }
    return std::nullopt;
}

}  // namespace renderer
