// Names from the PCI id database through libpci.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/renderer/FakeSysfs.h"
#include "tests/renderer/TestPciIds.h"
#include "libs/renderer/system/gpus/PciNames.h"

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

// libpci reads the file to its end: what has none gives no name, at once.
TEST(PciNames, AnIdFileThatNeverEndsGivesNoName)
{
    FakeSysfs folder;
    ASSERT_EQ(mkfifo((folder.Root() / "fifo.ids").c_str(), 0600), 0);  // no writer: an open would wait
    const std::string huge = folder.WriteFile("huge.ids", kTestPciIds).string();
    std::filesystem::resize_file(huge, std::uintmax_t{8} << 30);  // none of it on the disk
    for (const std::string& ids : {std::string("/dev/zero"), (folder.Root() / "fifo.ids").string(), huge})
        EXPECT_EQ(LookupPciName(ids, 0x10de, 0x2504), "") << ids;
}

TEST(PciNames, DebiansDatabase)
{
    const std::string debian = "/usr/share/misc/pci.ids";
    if (!std::filesystem::exists(debian)) GTEST_SKIP() << "the pci.ids package is not installed";
    EXPECT_EQ(LookupPciName(debian, 0x10de, 0x2504), "NVIDIA Corporation GA106 [GeForce RTX 3060 Lite Hash Rate]");
}

}  // namespace
}  // namespace renderer
