// Names from the PCI id database through libpci.
#include <gtest/gtest.h>

#include "tests/renderer/FakeSysfs.h"
#include "tests/renderer/TestPciIds.h"
#include "libs/renderer/system/PciNames.h"

namespace renderer {
namespace {

TEST(PciNames, VendorAndDeviceNamesOrNothing)
{
    FakeSysfs folder;
    const std::string ids = folder.WriteFile("pci.ids", kTestPciIds).string();
    const struct {
        std::uint32_t vendor, device;
        const char* name;
    } cases[] = {
        {0x10de, 0x2504, "NVIDIA Corporation GA106 [GeForce RTX 3060 Lite Hash Rate]"},
        {0x8086, 0x5917, "Intel Corporation UHD Graphics 620"},
        {0x10de, 0x1234, "NVIDIA Corporation Device 1234"},
        {0x1234, 0x5678, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LookupPciName(ids, c.vendor, c.device), c.name) << std::hex << c.vendor << ":" << c.device;
}

TEST(PciNames, UnreadableOrDamagedDatabaseGivesNoNameAndKeepsTheProgram)
{
    FakeSysfs folder;
    EXPECT_EQ(LookupPciName((folder.Root() / "missing.ids").string(), 0x10de, 0x2504), "");
    const std::string damaged = folder.WriteFile("damaged.ids", "10de  NVIDIA Corporation\n\t\t\tzz\n").string();
    EXPECT_EQ(LookupPciName(damaged, 0x10de, 0x2504), "");
}

TEST(PciNames, DebiansDatabase)
{
    const std::string debian = "/usr/share/misc/pci.ids";
    if (!std::filesystem::exists(debian)) GTEST_SKIP() << "the pci.ids package is not installed";
    EXPECT_EQ(LookupPciName(debian, 0x10de, 0x2504), "NVIDIA Corporation GA106 [GeForce RTX 3060 Lite Hash Rate]");
}

}  // namespace
}  // namespace renderer
