// The installed program under the player's keyboard and mouse, on a virtual
// X server: what a click and a key on the real widgets leave in config.ini.
//
// Points on the pages are the templates' dialog units at the dialog font's
// base units (6 x 13 pixels), from the page's corner inside the sheet's
// window, which the sheet's frame puts at 14, 36 pixels.
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/Desktop.h"
#include "tests/e2e/WindowTitles.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kAdapter =
    "vendor = 0x10DE\n"
    "device = 0x0322\n"
    "description = NVIDIA GeForce FX 5200\n"
    "memory = 128\n"
    "rates.800x600.16 = 60, 75\n"
    "rates.800x600.32 = 60, 75\n"
    "antialias.16 = 1\n"
    "antialias.32 = 1\n"
    "anisotropy = 8\n"
    "water = 1\n";

// 16-bit colour and full volumes.
constexpr const char* kSettings =
    "[Video]\nXRes=800\nYRes=600\nDepth32=0\n"
    "[Audio]\nEnabled=1\nMasterVolume=1\nMusicVolume=1\nVoiceVolume=1\nSoundsVolume=1\n";

struct Point {
    int x;
    int y;
};

// A point of a page, in dialog units, inside the sheet's window.
Point OnPage(double x, double y)
{
    constexpr Point kPageCorner{14, 36};
    return {kPageCorner.x + static_cast<int>(std::lround(x * 6 / 4)),
            kPageCorner.y + static_cast<int>(std::lround(y * 13 / 8))};
}

// The value of `key` in the settings text.
std::string Value(const std::string& settings, const std::string& key)
{
    const auto at = settings.find("\n" + key + "=");
    if (at == std::string::npos) {
        return {};
    }
    const auto start = at + key.size() + 2;
    return settings.substr(start, settings.find_first_of("\r\n", start) - start);
}

class PlayerInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!desktop.Unavailable().empty()) {
            GTEST_SKIP() << desktop.Unavailable();
        }
        fs::create_directories(bin);
        fs::create_directories(data);
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
        fs::copy_file(CONFIG_PROGRAM, bin / "Config");
        fs::copy_file(CONFIG_ENGINE, bin / fs::path(CONFIG_ENGINE).filename());
        fs::copy_file(CONFIG_PROFILES, data / "profiles.xml");
        fs::copy_file(CONFIG_SCRIPTED_RENDERER, bin / "D3D.dll");
        WriteFile(bin / "adapter.txt", kAdapter);
        WriteFile(data / "config.ini", kSettings);
    }

    // Starts the program, lets `player` act on the sheet, and answers the
    // settings file after the program ended.
    template <class Player>
    std::string Play(Player player)
    {
        Program config(bin, "Config", folder / "winreg", runtime);
        const auto sheet = desktop.FindWindow(kSheetTitle, 20s);
        if (!sheet) {
            ADD_FAILURE() << "no settings sheet appeared";
            return {};
        }
        player(*sheet);
        EXPECT_EQ(config.WaitForExit(20s), 0);
        return ReadFile(data / "config.ini");
    }

    void Click(const std::string& sheet, Point at) { desktop.Click(sheet, at.x, at.y); }

    Desktop desktop;
    TempFolder folder;
    const fs::path bin = folder / "game/bin/linux";
    const fs::path data = folder / "game/data";
    const fs::path runtime = folder / "runtime";
};

// Right from "16" checks "32", as in any dialog, instead of leaving the
// group for the refresh-rate list.
TEST_F(PlayerInput, ClickSixteenThenRightStoresThirtyTwoBitColour)
{
    const std::string settings = Play([&](const std::string& sheet) {
        Click(sheet, OnPage(90 + 5, 30 + 5));  // radio "16" at 90, 30
        desktop.Press(sheet, "Right");
        desktop.Press(sheet, "Return");
    });
    EXPECT_EQ(Value(settings, "Depth32"), "1") << settings;
    EXPECT_EQ(Value(settings, "RefreshRate"), "0") << settings;
}

// Up on a trackbar lowers it, as Win32's trackbars do.
TEST_F(PlayerInput, ClickMasterVolumeThumbThenUpStoresOneTenthLess)
{
    const std::string settings = Play([&](const std::string& sheet) {
        desktop.Press(sheet, "ctrl+Tab");
        // Master volume's trackbar at 55, 50, 110 x 10: its thumb at the right end.
        Point thumb = OnPage(55 + 110, 50 + 5);
        thumb.x -= 8;
        Click(sheet, thumb);
        desktop.Press(sheet, "Up");
        desktop.Press(sheet, "Return");
    });
    EXPECT_EQ(std::stof(Value(settings, "MasterVolume")), 9 * 0.1f) << settings;
    EXPECT_EQ(Value(settings, "MusicVolume"), "1") << settings;
}

// Neither radio group has a tab stop in its template: Tab enters each at its
// checked button, and an arrow checks the other, with the keyboard alone.
TEST_F(PlayerInput, TabReachesTheCheckedRadioAndLeftChecksTheOther)
{
    WriteFile(data / "config.ini",
              "[Video]\nXRes=800\nYRes=600\nDepth32=1\n"
              "[Audio]\nEnabled=1\nSampleRate=44100\n");
    const std::string settings = Play([&](const std::string& sheet) {
        desktop.Press(sheet, "Tab Left");  // from the mode list to "32", then "16"
        // The Audio page: past its tab to "Включить", to "Высокое", then "Низкое".
        desktop.Press(sheet, "ctrl+Tab Tab Tab Tab Left");
        desktop.Press(sheet, "Return");
    });
    EXPECT_EQ(Value(settings, "Depth32"), "0") << settings;
    EXPECT_EQ(Value(settings, "SampleRate"), "22050") << settings;
}

// OK changes nothing the player did not touch: trackbars left where they
// were shown keep volumes their eleven positions cannot hold, and an adapter
// with eight antialias levels keeps a stored 7 (128X).
TEST_F(PlayerInput, OkKeepsUntouchedVolumesAndTheAdaptersGreatestAntialiasLevel)
{
    std::string adapter = kAdapter;
    adapter.replace(adapter.find("antialias.32 = 1"), 16, "antialias.32 = 8");
    WriteFile(bin / "adapter.txt", adapter);
    WriteFile(data / "config.ini",
              "[Video]\nXRes=800\nYRes=600\nDepth32=1\nAntialias=7\n"
              "[Audio]\nEnabled=1\nMasterVolume=1\nMusicVolume=0.25\nVoiceVolume=0.75\nSoundsVolume=0.04\n");
    const std::string settings = Play([&](const std::string& sheet) {
        desktop.Press(sheet, "ctrl+Tab");  // the Audio page, whose OK then runs
        desktop.Press(sheet, "Return");
    });
    EXPECT_EQ(Value(settings, "Antialias"), "7") << settings;
    EXPECT_EQ(std::stof(Value(settings, "MusicVolume")), 0.25f) << settings;
    EXPECT_EQ(std::stof(Value(settings, "VoiceVolume")), 0.75f) << settings;
    EXPECT_EQ(std::stof(Value(settings, "SoundsVolume")), 0.04f) << settings;
}

}  // namespace
