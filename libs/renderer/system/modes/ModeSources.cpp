#include "libs/renderer/system/modes/ModeSources.h"

#include <cstdlib>
#include <optional>

#include "libs/renderer/system/modes/DrmModes.h"
#include "libs/renderer/system/modes/WaylandModes.h"
#include "libs/renderer/system/modes/XrandrModes.h"

namespace renderer {

namespace {

struct ModeSource {
    const char* name;
    // Whether the source is asked at all: under Wayland alone no X
    // connection is tried.
    bool (*applies)(const ModeQuestion&);
    // Its modes; nothing when it does not answer.
    std::optional<DisplayModes> (*ask)(const ModeQuestion&);
};

// A display named by the question, else by its environment variable.
bool Named(const std::string& name, const char* variable)
{
    const char* value = std::getenv(variable);
    return !name.empty() || (value && *value);
}

bool XDisplayNamed(const ModeQuestion& question)
{
    return Named(question.displayName, "DISPLAY");
}

bool WaylandDisplayNamed(const ModeQuestion& question)
{
    return Named(question.waylandDisplay, "WAYLAND_DISPLAY");
}

bool Always(const ModeQuestion&)
{
    return true;
}

std::optional<DisplayModes> AskXrandr(const ModeQuestion& question)
{
    return QueryXrandrModes(question.displayName);
}

std::optional<DisplayModes> AskWayland(const ModeQuestion& question)
{
    return QueryWaylandModes(question.waylandDisplay);
}

std::optional<DisplayModes> AskConnectors(const ModeQuestion& question)
{
    return ReadDrmModes(question.sysfsRoot, question.renderingGpuAddress ? question.renderingGpuAddress() : "");
}

// clang-format off
constexpr ModeSource kModeSources[] = {
    {"XRandR",                  XDisplayNamed,       AskXrandr},
    {"Wayland",                 WaylandDisplayNamed, AskWayland},
    {"the kernel's connectors", Always,              AskConnectors},
};
// clang-format on

}  // namespace

DisplayModes AskModeSources(const ModeQuestion& question)
{
    for (const ModeSource& source : kModeSources)
        if (source.applies(question))
            if (std::optional<DisplayModes> modes = source.ask(question)) return *std::move(modes);
    return {};
}

}  // namespace renderer
