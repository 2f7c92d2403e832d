// The game controller as it costs the installed program: SDL is loaded only
// once a device that a controller can be is there and the player may read
// it, a pad plugged in while the sheet is open is still heard, and a device
// SDL waits on for ever never keeps the program from ending.
//
// The machine's input devices are the test's own (CONFIG_INPUT_ROOT): its
// event device nodes and the kernel's description of each in a folder. What
// the program holds is read from /proc: the libraries it has mapped, the
// folders its inotify descriptors watch.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/InstalledGame.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kSdl = "libSDL2-2.0.so";
// A gamepad's key capabilities: a ROG Ally X's own, as its owner listed them
// (ShadowBlip/InputPlumber pull request #148).
constexpr const char* kGamepadKeys = "3fff000000000000 0 0 0 0\n";

// Waits (up to twenty seconds) until `state` holds.
bool Eventually(const std::function<bool()>& state)
{
    for (auto deadline = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < deadline;) {
        if (state()) {
            return true;
        }
        std::this_thread::sleep_for(20ms);
    }
    return state();
}

bool Maps(pid_t pid, const std::string& library)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find(library) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Whether one of the process's inotify descriptors watches `folder`: fdinfo
// gives each watch's inode in hexadecimal.
bool Watches(pid_t pid, const fs::path& folder)
{
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0) {
        return false;
    }
    std::stringstream inode;
    inode << " ino:" << std::hex << status.st_ino << " ";
    std::error_code error;
    const fs::path fdinfo = "/proc/" + std::to_string(pid) + "/fdinfo";
    for (fs::directory_iterator entry(fdinfo, error), end; !error && entry != end; entry.increment(error)) {
        std::ifstream info(entry->path());
        for (std::string line; std::getline(info, line);) {
            if (line.rfind("inotify ", 0) == 0 && (line + " ").find(inode.str()) != std::string::npos) {
                return true;
            }
        }
    }
    return false;
}

class ControllerDevices : public InstalledGame {
protected:
    void SetUp() override
    {
        InstalledGame::SetUp();
        if (IsSkipped()) {
            return;
        }
        UseRenderer(CONFIG_SCRIPTED_RENDERER);
        fs::create_directories(devices);
        fs::create_directories(classes);
    }

    // A gamepad: the kernel's description first, then its node, which the
    // player may read only with `readable` (a desktop gives the seat's
    // player access a moment after the node appears).
    void Plug(const std::string& name, bool readable)
    {
        fs::create_directories(classes / name / "device/capabilities");
        WriteFile(classes / name / "device/capabilities/key", kGamepadKeys);
        WriteFile(devices / name, "");
        chmod((devices / name).c_str(), readable ? 0644 : 0);
    }

    ProgramOptions OnThisMachine()
    {
        ProgramOptions options;
        options.environment = {{"CONFIG_INPUT_ROOT", (folder / "input").string()}, {"SDL_JOYSTICK_DEVICE", {}}};
        return options;
    }

    const fs::path devices = folder / "input/dev/input";
    const fs::path classes = folder / "input/sys/class/input";
};

TEST_F(ControllerDevices, SdlIsLoadedOnlyOnceAPadThePlayerMayReadIsPluggedIn)
{
    Plug("event3", false);  // a pad, but not the player's
    Program config = Start(OnThisMachine());
    ASSERT_TRUE(desktop.FindWindow(kSheetTitle, 20s)) << "no settings sheet appeared";
    // Once the program watches the devices, it has looked at them too.
    ASSERT_TRUE(Eventually([&] { return Watches(config.Pid(), devices); })) << "the devices are not watched";
    EXPECT_FALSE(Maps(config.Pid(), kSdl)) << "SDL loaded without a controller";

    Plug("event7", true);
    EXPECT_TRUE(Eventually([&] { return Maps(config.Pid(), kSdl); })) << "the pad plugged in was not noticed";

    ASSERT_TRUE(TypeIn(kSheetTitle, "Return"));
    EXPECT_EQ(config.WaitForExit(20s), 0);
    EXPECT_TRUE(fs::exists(data / "config.ini"));
}

// The access a desktop gives comes after the node: it is noticed too.
TEST_F(ControllerDevices, APadTheDesktopGivesThePlayerLaterIsNoticed)
{
    Program config = Start(OnThisMachine());
    ASSERT_TRUE(desktop.FindWindow(kSheetTitle, 20s)) << "no settings sheet appeared";
    ASSERT_TRUE(Eventually([&] { return Watches(config.Pid(), devices); })) << "the devices are not watched";
    Plug("event3", false);
    chmod((devices / "event3").c_str(), 0644);
    EXPECT_TRUE(Eventually([&] { return Maps(config.Pid(), kSdl); }))
        << "the pad given to the player was not noticed";
    ASSERT_TRUE(TypeIn(kSheetTitle, "Return"));
    EXPECT_EQ(config.WaitForExit(20s), 0);
}

// SDL opens what SDL_JOYSTICK_DEVICE names, and reads the mapping file
// SDL_GAMECONTROLLERCONFIG_FILE names, and waits on a FIFO there until a
// writer comes, which none does: the sheet works and is saved, and the
// program ends all the same. (/dev/null stands for the device the player
// names, so that SDL is loaded.)
TEST_F(ControllerDevices, ADeviceSdlWaitsOnForEverNeverKeepsTheProgramFromEnding)
{
    const fs::path fifo = folder / "input/never";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    chmod(fifo.c_str(), 0666);
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::optional<std::string>>> environment;
    };
    const Case cases[] = {
        {"a FIFO as the joystick device", {{"SDL_JOYSTICK_DEVICE", "/dev/null:" + fifo.string()}}},
        {"a FIFO as the mapping file",
         {{"SDL_JOYSTICK_DEVICE", "/dev/null"}, {"SDL_GAMECONTROLLERCONFIG_FILE", fifo.string()}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(data / "config.ini");
        ProgramOptions options = OnThisMachine();
        options.environment.insert(options.environment.end(), c.environment.begin(), c.environment.end());
        Program config = Start(options);
        ASSERT_TRUE(desktop.FindWindow(kSheetTitle, 20s)) << "no settings sheet appeared";
        EXPECT_TRUE(Eventually([&] { return Maps(config.Pid(), kSdl); })) << "SDL never loaded";
        ASSERT_TRUE(TypeIn(kSheetTitle, "Return"));
        EXPECT_EQ(config.WaitForExit(20s), 0);
        EXPECT_TRUE(fs::exists(data / "config.ini"));
    }
}

}  // namespace
