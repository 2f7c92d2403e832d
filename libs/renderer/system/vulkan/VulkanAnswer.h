// The text the Vulkan helper answers with, and the cache keeps: the physical
// devices, one block each, framed by a versioned head line and an end line.
//
//   vulkan-devices 2
//   device
//   name llvmpipe (LLVM 15.0.6, 256 bits)
//   ids 0x10005 0x0
//   type 4
//   pci -                      (or 0000:01:00.0)
//   heap 2147483648            (bytes of the largest device-local heap)
//   samples 0x5 0x5            (16-bit and 32-bit colour attachment sample masks)
//   anisotropy 1 16            (the feature, then maxSamplerAnisotropy)
//   clip 1
//   render-to-texture 1
//   gl-device                  (OpenGL's answer for a GPU without a Vulkan
//   name AMD BARTS (DRM ...)    driver: the same lines, ids 0 and type 0)
//   ...
//   end
//
// Lines end with "\n"; numbers are written in the "C" locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "libs/renderer/system/vulkan/VulkanDevices.h"

namespace renderer {

// Raised whenever the lines above change in any way, so that neither an old
// helper's answer nor an old cache entry is ever read by the new rules.
inline constexpr int kVulkanAnswerVersion = 2;

std::string FormatVulkanAnswer(const std::vector<VulkanDevice>& devices);

// The devices of a complete answer of this version; nothing for any other
// text: another version, a missing end line, an unknown or malformed line,
// a line the writer cannot have written (one with a carriage return).
std::optional<std::vector<VulkanDevice>> ParseVulkanAnswer(std::string_view text);

}  // namespace renderer
