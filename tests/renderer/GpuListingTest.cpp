// The GPUs the maintainer's listing shows (the profile tool's explain asks
// the renderer for them): every GPU found, in the order the choice ranks
// from (sysfs's, then the Vulkan loader's), each by its PCI address where it
// has one, and what answered for it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/renderer/HelperMachine.h"
#include "tests/renderer/Machines.h"

namespace renderer {
namespace {

FakeGlDevice IntelGl()
{
    FakeGlDevice intel;
    intel.renderer = "Mesa Intel(R) Graphics (RPL-P)";
    intel.node = "/dev/dri/card1";
    intel.samples16 = intel.samples32 = {8, 4, 2};
    return intel;
}

TEST(GpuListing, EveryGpuByItsAddressAndWhatAnsweredForIt)
{
    using namespace machines;
    const Machine noDisplayAdapter{"no display adapter in sysfs", "", [](FakeSysfs&) {}, {}};
    const struct {
        const char* machine;
        HelperMachine helper;
        std::vector<std::string> listed;
    } cases[] = {
        {"a Raptor Lake laptop without Intel's Vulkan driver, and lavapipe",
         {kRaptorLakeRtx4050, {kRtx4050LaptopVk, kLavapipe11Vk}, {IntelGl()}},
         {"0000:00:02.0 OpenGL and sysfs", "0000:01:00.0 Vulkan and sysfs", " Vulkan"}},
        {"the same, EGL answering nothing",
         {kRaptorLakeRtx4050, {kRtx4050LaptopVk, kLavapipe11Vk}, {}},
         {"0000:00:02.0 sysfs", "0000:01:00.0 Vulkan and sysfs", " Vulkan"}},
        {"a container whose sysfs shows no GPU",
         {noDisplayAdapter, {kLavapipe11Vk, kRtx4050LaptopVk}, {}},
         {"0000:01:00.0 Vulkan", " Vulkan"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machine);
        EXPECT_EQ(c.helper.Listing(), c.listed);
    }
}

}  // namespace
}  // namespace renderer
