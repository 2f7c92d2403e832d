// Screen modes of the kernel's display connectors, for a machine without an
// X display (a Wayland session, a console).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "libs/renderer/system/modes/DisplayModes.h"

namespace renderer {

// The connectors (class/drm/cardN-<connector>) in the order the game's
// screen is looked for: those of the card on the PCI device `gpuAddress`
// (the GPU the game renders on; empty: none first) before the others, an
// internal panel (eDP, LVDS, DSI) before an external screen, then by name.
std::vector<std::filesystem::path> DrmConnectorOrder(const std::filesystem::path& sysfsRoot,
                                                     const std::string& gpuAddress);

// The modes of the game's screen: the first connected connector in
// DrmConnectorOrder (its modes file, one "WxH" a line), each with rate 0
// because sysfs does not tell it. The depth is taken as 24: kernel mode
// setting scans out 32-bit pixels. Empty when no connector is connected.
std::optional<DisplayModes> ReadDrmModes(const std::filesystem::path& sysfsRoot,
                                         const std::string& gpuAddress = {});

}  // namespace renderer
