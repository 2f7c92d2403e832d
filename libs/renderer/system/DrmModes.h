// Screen modes of the kernel's display connectors, for a machine without an
// X display (a Wayland session, a console).
#pragma once

#include <filesystem>
#include <optional>

#include "libs/renderer/system/DisplayModes.h"

namespace renderer {

// The modes of every connected connector (class/drm/cardN-<connector>/modes,
// one "WxH" a line), each with rate 0 because sysfs does not tell it. The
// depth is taken as 24: kernel mode setting scans out 32-bit pixels.
// Empty when no connector is connected or readable.
std::optional<DisplayModes> ReadDrmModes(const std::filesystem::path& sysfsRoot);

}  // namespace renderer
