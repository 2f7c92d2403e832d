// The PCI id list: the renderer's names for a GPU Vulkan does not name, and
// the whole list as the maintainer's tool reads it, from one reader.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/renderer/FakeSysfs.h"
#include "tests/renderer/TestPciIds.h"
#include "libs/renderer/system/gpus/PciIds.h"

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
        {0x10de, 0x0042, "NVIDIA Corporation Device 0042"},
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

// The list is read whole: what has no end, or none in reach, is no list,
// at once.
TEST(PciNames, AnIdFileThatNeverEndsGivesNoName)
{
    FakeSysfs folder;
    ASSERT_EQ(mkfifo((folder.Root() / "fifo.ids").c_str(), 0600), 0);  // no writer: an open would wait
    const std::string huge = folder.WriteFile("huge.ids", kTestPciIds).string();
    std::filesystem::resize_file(huge, std::uintmax_t{8} << 30);  // none of it on the disk
    for (const std::string& ids : {std::string("/dev/zero"), (folder.Root() / "fifo.ids").string(), huge}) {
        EXPECT_EQ(LookupPciName(ids, 0x10de, 0x2504), "") << ids;
        EXPECT_FALSE(PciIds::Read(ids)) << ids;
    }
}

TEST(PciNames, DebiansDatabase)
{
    const std::string debian = "/usr/share/misc/pci.ids";
    if (!std::filesystem::exists(debian)) GTEST_SKIP() << "the pci.ids package is not installed";
    EXPECT_EQ(LookupPciName(debian, 0x10de, 0x2504), "NVIDIA Corporation GA106 [GeForce RTX 3060 Lite Hash Rate]");
}

// The renderer's walk for one device and the tool's whole list are one
// reading: the same name for every device, and for those the list lacks.
TEST(PciIds, TheWholeListNamesEveryDeviceAsTheRendererDoes)
{
    FakeSysfs folder;
    const std::string path = folder.WriteFile("pci.ids", kTestPciIds).string();
    const std::optional<PciIds> ids = PciIds::Read(path);
    ASSERT_TRUE(ids);
    EXPECT_FALSE(ids->Damaged());
    ASSERT_EQ(ids->Devices().size(), 19u);  // every device of the list, none passed over
    for (const PciDevice& d : ids->Devices()) {
        EXPECT_EQ(ids->NameOf(d.vendor, d.device), LookupPciName(path, d.vendor, d.device));
        EXPECT_EQ(ids->NameOf(d.vendor, 0xffff), LookupPciName(path, d.vendor, 0xffff));
    }
    EXPECT_EQ(ids->NameOf(0x1234, 0x5678), "");
}

// Comments, blank lines, CRLF line ends and the class section are the list's
// own; anything else damages it. The tool still reads what is whole, the
// renderer names nothing from it.
TEST(PciIds, WhatIsAndIsNoLineOfTheList)
{
    const std::string vendor = "10de  NVIDIA Corporation\n";
    const std::string device = "\t2504  GA106 [GeForce RTX 3060 Lite Hash Rate]\n";
    const std::string board = "\t\t1043 8876  ASUS board\n";
    const std::string name = "NVIDIA Corporation GA106 [GeForce RTX 3060 Lite Hash Rate]";
    const struct {
        const char* what;
        std::string text;
        std::string renderersName;    // none from a damaged list
        std::size_t devices, boards;  // of the tool's reading
    } cases[] = {
        {"the list's own lines", "# head\n\n" + vendor + "\t# note\n   \n" + device + board, name, 1, 1},
        {"CRLF line ends", "10de  NVIDIA Corporation\r\n\t2504  GA106\r\n", "NVIDIA Corporation GA106", 1, 0},
        {"the class section", vendor + device + "C 03  Display controller\n\t00  VGA compatible controller\n",
         name, 1, 0},
        {"a line three tabs in", vendor + device + "\t\t\tzz\n", "", 1, 0},
        {"a device before any vendor", device + vendor, "", 0, 0},
        {"a board before any device", vendor + board + device, "", 1, 0},
        {"a vendor without a name", "10de\n" + device, "", 0, 0},
        {"an id that is no number", "10dx  NVIDIA Corporation\n" + device, "", 0, 0},
        {"a board's ids run together", vendor + device + "\t\t10438876  ASUS board\n", "", 1, 0},
        {"no list at all", "<html>\n</html>\n", "", 0, 0},
    };
    FakeSysfs folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PciIds ids = PciIds::Parse(c.text);
        EXPECT_EQ(ids.Damaged(), c.renderersName.empty());
        ASSERT_EQ(ids.Devices().size(), c.devices);
        if (c.devices) {
            EXPECT_EQ(ids.Devices()[0].name.substr(0, 5), "GA106");
            EXPECT_EQ(ids.Devices()[0].boards.size(), c.boards);
        }
        const std::string path = folder.WriteFile("list.ids", c.text).string();
        EXPECT_EQ(LookupPciName(path, 0x10de, 0x2504), c.renderersName);
    }
}

}  // namespace
}  // namespace renderer
