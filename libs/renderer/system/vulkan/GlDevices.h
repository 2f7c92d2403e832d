// What OpenGL tells about each GPU, asked through EGL without a window (the
// device platform), for the GPUs that have no Vulkan driver: a Radeon on the
// radeon kernel driver, a Kepler card on nouveau, an Intel GPU before Gen 8
// still draw the game through OpenGL. Run only inside vulkan-probe.
#pragma once

#include <filesystem>
#include <vector>

#include "libs/renderer/system/vulkan/VulkanDevices.h"

namespace renderer {

// One answer per EGL device that makes an OpenGL context, with
// `api` = Gl: its GL_RENDERER as the name, its PCI slot found from its DRM
// node under `sysfsRoot` (none for Mesa's software device), the sample
// counts of a 16-bit and a 32-bit renderbuffer, the greatest anisotropy
// (EXT_texture_filter_anisotropic), clip distances, and whether a 32-bit
// texture can be drawn into. Empty when EGL (`eglFileName`) is missing or
// lists no device.
std::vector<VulkanDevice> QueryGlDevices(const char* eglFileName, const std::filesystem::path& sysfsRoot);

}  // namespace renderer
