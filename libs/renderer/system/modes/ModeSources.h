// Where the screen modes come from: one list of sources, tried in order, the
// first that answers giving the modes of the screen the game's window goes
// to. The X display when one is named; else the Wayland compositor's
// output; else the kernel's connectors, which a console has too.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "libs/renderer/system/modes/DisplayModes.h"

namespace renderer {

// What the sources read the screen from.
struct ModeQuestion {
    std::string displayName;     // empty: the DISPLAY environment variable
    std::string waylandDisplay;  // empty: the WAYLAND_DISPLAY environment variable
    std::filesystem::path sysfsRoot;
    // The PCI address of the GPU the game renders on (empty: none has one),
    // whose card's connectors are read first. Asked only when the kernel's
    // connectors are: knowing the GPU may mean waiting for the Vulkan helper.
    std::function<std::string()> renderingGpuAddress;
};

// The modes of the first source that applies and answers; a display without
// modes when none does.
DisplayModes AskModeSources(const ModeQuestion& question);

}  // namespace renderer
