// Which input devices a game controller can be, on a machine of the test's
// own (its event device nodes and the kernel's description of each in a
// folder), and the watch that tells when one may have come.
//
// The capabilities are those of a ROG Ally X handheld as its owner listed
// them (/proc/bus/input/devices, whose "B: KEY=" lines are the sysfs
// capabilities/key text) in ShadowBlip/InputPlumber pull request #148: the
// handheld's own gamepad, Steam's virtual pad, a DualSense Edge's touchpad
// and motion sensors, the touch screen, the laptop's video keys, and a
// keyboard-and-mouse test device.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/qt/pad/InputDevices.h"
#include "tests/support/TempFolder.h"

namespace {

struct Device {
    const char* name;
    const char* keys;  // empty: no key capabilities at all
    bool controller;
};

constexpr Device kAllyX[] = {
    {"the handheld's gamepad (event13, js0)", "3fff000000000000 0 0 0 0", true},
    {"Microsoft X-Box 360 pad 0 (Steam's)", "7cdb000000000000 0 0 0 0", true},
    {"DualSense Edge touchpad", "2420 10000 0 0 0 0", false},
    {"DualSense Edge motion sensors", "", false},
    {"NVTK0603:00 0603:F200 touch screen", "400 0 0 0 0 0", false},
    {"Video Bus", "3e000b00000000 0 0 0", false},
    {"extest fake device (keyboard and mouse)",
     "10800000 0 70000 8000 18003800000001 200effd701cfffbf fffffffffffffffe", false},
};

TEST(InputDevices, ControllerButtonsAreThoseOfPadsAndJoysticksAlone)
{
    for (const Device& device : kAllyX) {
        EXPECT_EQ(qtui::HasControllerButtons(device.keys), device.controller) << device.name;
    }
    // The ranges' ends: a joystick's trigger, the pens' first tool, the
    // directional pad's last button, the last extra button.
    EXPECT_TRUE(qtui::HasControllerButtons("100000000 0 0 0 0"));                 // BTN_TRIGGER, 0x120
    EXPECT_FALSE(qtui::HasControllerButtons("1 0 0 0 0 0"));                      // BTN_TOOL_PEN, 0x140
    EXPECT_TRUE(qtui::HasControllerButtons("800000000 0 0 0 0 0 0 0 0"));         // BTN_DPAD_RIGHT, 0x223
    EXPECT_TRUE(qtui::HasControllerButtons("8000000000 0 0 0 0 0 0 0 0 0 0 0"));  // BTN_TRIGGER_HAPPY40
    // What is not the kernel's text counts as no buttons.
    EXPECT_FALSE(qtui::HasControllerButtons("3fff00000000000g 0 0 0 0"));
    EXPECT_FALSE(qtui::HasControllerButtons("-3fff000000000000 0 0 0 0"));
    EXPECT_FALSE(qtui::HasControllerButtons("13fff000000000000 0 0 0 0"));  // more than a word holds
}

// A machine of the test's own: dev/input and sys/class/input in a folder.
class InputMachine : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(places.classes); }

    // The kernel's description first, then the node, as a device comes.
    void Plug(const std::string& name, const char* keys, mode_t mode = 0660)
    {
        fs::create_directories(places.classes / name / "device/capabilities");
        if (*keys) {
            WriteFile(places.classes / name / "device/capabilities/key", std::string(keys) + "\n");
        }
        fs::create_directories(places.devices);
        WriteFile(places.devices / name, "");
        chmod((places.devices / name).c_str(), mode);
    }

    TempFolder folder;
    qtui::InputPlaces places{folder / "dev/input", folder / "sys/class/input", ""};
};

TEST_F(InputMachine, AControllerIsThereOnlyWithAPadThePlayerMayRead)
{
    EXPECT_FALSE(qtui::ControllerDevicePresent(places)) << "no devices folder";
    for (const Device& device : kAllyX) {
        if (!device.controller) {
            Plug("event" + std::to_string(&device - kAllyX), device.keys);
        }
    }
    EXPECT_FALSE(qtui::ControllerDevicePresent(places)) << "keyboards, touch and motion only";

    // A node named otherwise (the joystick interface) does not count.
    Plug("js0", kAllyX[0].keys);
    EXPECT_FALSE(qtui::ControllerDevicePresent(places));

    if (geteuid() != 0) {  // root reads every node
        Plug("event13", kAllyX[0].keys, 0);
        EXPECT_FALSE(qtui::ControllerDevicePresent(places)) << "a pad the player may not read";
    }
    Plug("event13", kAllyX[0].keys);
    EXPECT_TRUE(qtui::ControllerDevicePresent(places));
}

// A capability file the player's machine was given in place of the
// kernel's (through CONFIG_INPUT_ROOT, or a broken link) that never ends,
// never opens or is huge counts as no buttons, and at once.
TEST_F(InputMachine, ACapabilityFileThatIsNoAttributeCountsAsNoButtons)
{
    const fs::path fifo = folder / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);  // no writer: an open would wait for one
    const fs::path huge = folder / "huge";
    WriteFile(huge, "");
    fs::resize_file(huge, std::uintmax_t{8} << 30);  // eight GiB, none of them on the disk
    int number = 0;
    for (const fs::path& target : {fs::path("/dev/zero"), fifo, huge}) {
        const std::string name = "event" + std::to_string(number++);
        Plug(name, "");
        fs::create_symlink(target, places.classes / name / "device/capabilities/key");
    }
    EXPECT_FALSE(qtui::ControllerDevicePresent(places));
    Plug("event13", kAllyX[0].keys);
    EXPECT_TRUE(qtui::ControllerDevicePresent(places));
}

// SDL opens the devices SDL_JOYSTICK_DEVICE names (InputPlaces takes them): a character device there
// counts; a FIFO, a file or nothing does not (SDL would wait on a FIFO).
TEST_F(InputMachine, SdlJoystickDeviceCountsWhenItNamesACharacterDevice)
{
    const fs::path fifo = folder / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    WriteFile(folder / "file", "");
    struct Case {
        std::string value;
        bool present;
    };
    const Case cases[] = {
        {fifo.string(), false},
        {(folder / "file").string(), false},
        {(folder / "missing").string(), false},
        {"", false},
        {"/dev/null", true},
        {fifo.string() + "::/dev/null", true},
    };
    for (const Case& c : cases) {
        places.joystickDevices = c.value;
        EXPECT_EQ(qtui::ControllerDevicePresent(places), c.present) << c.value;
    }
}

// Whether `watch` has news within ten seconds (a loaded machine may be slow).
bool HasNews(const qtui::InputDeviceWatch& watch)
{
    pollfd fd{watch.Descriptor(), POLLIN, 0};
    return poll(&fd, 1, 10000) == 1;
}

bool HasNoNewsYet(const qtui::InputDeviceWatch& watch)
{
    pollfd fd{watch.Descriptor(), POLLIN, 0};
    return poll(&fd, 1, 0) == 0;
}

TEST_F(InputMachine, TheWatchTellsOfANodeAndOfTheRightsGivenItLater)
{
    fs::create_directories(places.devices);
    qtui::InputDeviceWatch watch(places);
    ASSERT_GE(watch.Descriptor(), 0);
    EXPECT_TRUE(HasNoNewsYet(watch));

    Plug("event13", kAllyX[0].keys, 0600);
    EXPECT_TRUE(HasNews(watch));
    watch.TakeNews();
    EXPECT_TRUE(HasNoNewsYet(watch));

    chmod((places.devices / "event13").c_str(), 0660);  // as a desktop gives the seat's player access
    EXPECT_TRUE(HasNews(watch));
}

// A machine without input devices has no /dev/input until the first comes.
TEST_F(InputMachine, TheWatchWaitsForTheDevicesFolderToBeMade)
{
    fs::create_directories(places.devices.parent_path());
    qtui::InputDeviceWatch watch(places);
    ASSERT_GE(watch.Descriptor(), 0);
    fs::create_directories(places.devices);
    EXPECT_TRUE(HasNews(watch));
    watch.TakeNews();
    EXPECT_TRUE(HasNoNewsYet(watch));

    Plug("event13", kAllyX[0].keys);
    EXPECT_TRUE(HasNews(watch)) << "the node in the folder made after the watch began";

    // Taken away and made again, the folder is still watched.
    watch.TakeNews();
    fs::remove_all(places.devices);
    EXPECT_TRUE(HasNews(watch));
    watch.TakeNews();
    fs::create_directories(places.devices);
    EXPECT_TRUE(HasNews(watch));
    watch.TakeNews();
    EXPECT_TRUE(HasNoNewsYet(watch));
    Plug("event14", kAllyX[1].keys);
    EXPECT_TRUE(HasNews(watch));
}

}  // namespace
