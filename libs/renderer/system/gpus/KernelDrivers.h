// The kernel drivers of display-class PCI devices the renderer knows: which
// Vulkan drivers can run on each device, and what the game can draw with
// there. One table, read by the helper (which drivers to load) and by the
// choice of the GPU the game renders on.
#pragma once

#include <string_view>

namespace renderer {

// What a display device is to the game, by its kernel driver.
enum class DeviceRole {
    // A GPU: the game draws on it, through Vulkan or OpenGL.
    Renders,
    // No 3D at all (QEMU's QXL and standard VGA, a server's management
    // controller): it only shows what the processor has drawn.
    DisplayOnly,
    // WSL2's virtual device: the host's GPU, which Vulkan lists of its own
    // (Mesa's dozen, with the host GPU's ids and no PCI address).
    StandsInForHost,
};

struct KernelDriver {
    const char* name;       // as sysfs names the driver bound to the device: "amdgpu", "qxl"
    const char* manifests;  // the Vulkan drivers' manifest name globs, comma-separated; "" for none
    DeviceRole role;
};

// The table's row for `name`; null for a driver it does not know.
const KernelDriver* FindKernelDriver(std::string_view name);

// What a device bound to `kernelDriver` is to the game. A driver the table
// does not know, or none bound yet, may well render: Renders.
DeviceRole RoleOf(std::string_view kernelDriver);

}  // namespace renderer
