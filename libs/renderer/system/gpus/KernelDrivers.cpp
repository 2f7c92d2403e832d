#include "libs/renderer/system/gpus/KernelDrivers.h"

#include <algorithm>
#include <iterator>

namespace renderer {

namespace {

// The manifests as the drivers' packages name them (Mesa's RADV, ANV, HASVK,
// NVK, Venus and dozen; AMDVLK; NVIDIA's). radeon and vmwgfx have no Vulkan
// driver but draw through OpenGL (Mesa's r600 and radeonsi, SVGA3D); virtio
// draws with virgl or Venus.
using enum DeviceRole;
// clang-format off
constexpr KernelDriver kKernelDrivers[] = {
    {"amdgpu",     "radeon_icd*,amd_icd*,amd_pro_icd*", Renders},
    {"i915",       "intel_icd*,intel_hasvk_icd*",       Renders},
    {"xe",         "intel_icd*",                        Renders},
    {"nouveau",    "nouveau_icd*",                      Renders},
    {"nvidia",     "nvidia_icd*",                       Renders},
    {"virtio-pci", "virtio_icd*",                       Renders},
    {"radeon",     "",                                  Renders},
    {"vmwgfx",     "",                                  Renders},
    {"dxgkrnl",    "dzn_icd*",                          StandsInForHost},
    {"qxl",        "",                                  DisplayOnly},
    {"bochs-drm",  "",                                  DisplayOnly},
    {"cirrus",     "",                                  DisplayOnly},
    {"hyperv_drm", "",                                  DisplayOnly},
    {"vboxvideo",  "",                                  DisplayOnly},
    {"ast",        "",                                  DisplayOnly},
    {"mgag200",    "",                                  DisplayOnly},
    {"hibmc-drm",  "",                                  DisplayOnly},
};
// clang-format on

}  // namespace

const KernelDriver* FindKernelDriver(std::string_view name)
{
    const auto known = std::find_if(std::begin(kKernelDrivers), std::end(kKernelDrivers),
                                    [&](const KernelDriver& k) { return name == k.name; });
    return known == std::end(kKernelDrivers) ? nullptr : known;
}

DeviceRole RoleOf(std::string_view kernelDriver)
{
    const KernelDriver* known = FindKernelDriver(kernelDriver);
    return known ? known->role : DeviceRole::Renders;
}

}  // namespace renderer
