// Which Vulkan drivers the helper needs: those of the GPUs sysfs shows, by
// the kernel driver bound to each, so that a machine with every Mesa driver
// installed does not load them all (the software driver alone pulls in
// LLVM). The choice of the GPU the game renders on still sees every GPU.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "libs/renderer/system/gpus/SysfsAdapters.h"

namespace renderer {

// The value for the loader's VK_LOADER_DRIVERS_SELECT (manifest file name
// globs, comma-separated): the Vulkan drivers of each GPU's kernel driver,
// and Mesa's software driver only when no GPU has a Vulkan driver. Nothing,
// so that every driver loads, when a GPU's kernel driver is one the table
// of KernelDrivers.h does not know, or when the player chose drivers with
// the loader's own variables (`environment` holds "NAME=value" entries):
// VK_DRIVER_FILES, VK_ICD_FILENAMES, VK_ADD_DRIVER_FILES,
// VK_LOADER_DRIVERS_SELECT or VK_LOADER_DRIVERS_DISABLE.
std::optional<std::string> DriversToLoad(const std::vector<PciAdapter>& gpus,
                                         const std::vector<std::string>& environment);

}  // namespace renderer
