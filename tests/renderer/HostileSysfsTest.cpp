// A sysfs whose attributes are not what the kernel writes (a fake root given
// through CONFIG_RENDERER_SYSFS_ROOT, a link into /dev): each that never
// ends, never opens or is huge reads as unknown, at once, and the rest of
// the machine is still read.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "libs/renderer/system/modes/DrmModes.h"
#include "libs/renderer/system/gpus/SysfsAdapters.h"
#include "tests/renderer/FakeSysfs.h"

namespace renderer {
namespace {

namespace fs = std::filesystem;

class HostileSysfs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(mkfifo((sys.Root() / "fifo").c_str(), 0600), 0);  // no writer: an open would wait
        sys.WriteFile("huge", "");
        fs::resize_file(sys.Root() / "huge", std::uintmax_t{8} << 30);  // none of it on the disk
    }

    // Puts `target` in place of the attribute `relative`.
    void Replace(const std::string& relative, const fs::path& target)
    {
        fs::remove(sys.Root() / relative);
        fs::create_symlink(target, sys.Root() / relative);
    }

    FakeSysfs sys;
    // What a read of each would never end on: endless bytes, a FIFO's
    // writer, eight GiB.
    const fs::path kNeverEnd[3] = {"/dev/zero", sys.Root() / "fifo", sys.Root() / "huge"};
};

TEST_F(HostileSysfs, AGpuWhoseIdsCannotBeReadIsPassedOver)
{
    const char* ids[] = {"vendor", "device", "class"};
    for (int i = 0; i < 3; ++i) {
        const std::string address = "0000:0" + std::to_string(i + 1) + ":00.0";
        sys.AddPciDevice({address, 0x10de, 0x2504, 0x030000, 0});
        Replace("devices/pci0000:00/" + address + "/" + ids[i], kNeverEnd[i]);
    }
    sys.AddPciDevice({"0000:04:00.0", 0x1002, 0x73bf, 0x030000, 1, 0});
    // Memory and the boot display that cannot be read are unknown.
    Replace("devices/pci0000:00/0000:04:00.0/mem_info_vram_total", kNeverEnd[0]);
    Replace("devices/pci0000:00/0000:04:00.0/boot_vga", kNeverEnd[1]);

    const std::vector<PciAdapter> adapters = ReadDisplayClassAdapters(sys.Root());
    ASSERT_EQ(adapters.size(), 1u);
    EXPECT_EQ(adapters[0].address, "0000:04:00.0");
    EXPECT_EQ(adapters[0].deviceId, 0x73bfu);
    EXPECT_EQ(adapters[0].vramBytes, 0u);
    EXPECT_FALSE(adapters[0].bootDisplay);
}

TEST_F(HostileSysfs, AConnectorWhoseStatusCannotBeReadIsNotConnected)
{
    for (int i = 0; i < 3; ++i) {
        const std::string connector = "card0-DP-" + std::to_string(i + 1);
        sys.AddConnector(connector, "connected", {"800x600"});
        Replace("class/drm/" + connector + "/status", kNeverEnd[i]);
    }
    sys.AddConnector("card0-HDMI-A-1", "connected", {"1024x768"});
    const auto display = ReadDrmModes(sys.Root());
    ASSERT_TRUE(display);
    ASSERT_EQ(display->modes.size(), 1u);
    EXPECT_EQ(display->modes[0].width, 1024u);

    // Modes that cannot be read are none.
    for (const fs::path& target : kNeverEnd) {
        SCOPED_TRACE(target.string());
        Replace("class/drm/card0-HDMI-A-1/modes", target);
        const auto unread = ReadDrmModes(sys.Root());
        ASSERT_TRUE(unread);
        EXPECT_TRUE(unread->modes.empty());
    }
}

}  // namespace
}  // namespace renderer
