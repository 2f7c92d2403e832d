// Refresh rates from mode timings, the colour-depth rule, and the modes of the
// kernel's connectors when there is no X display.
#include <tuple>

#include <gtest/gtest.h>

#include "tests/renderer/FakeSysfs.h"
#include "tests/renderer/TestDevices.h"
#include "libs/renderer/system/modes/DisplayModes.h"
#include "libs/renderer/system/modes/DrmModes.h"
#include "engine/ResolutionTable.h"

namespace renderer {
namespace {

using Rates = std::vector<std::uint32_t>;

TEST(ModeRate, FromTimingsRoundedToWholeHertz)
{
    const struct {
        const char* mode;
        std::uint64_t dotClock;
        std::uint32_t hTotal, vTotal;
        bool interlaced, doubleScan;
        std::uint32_t rate;
    } cases[] = {
        {"1024x768 VESA 60", 65000000, 1344, 806, false, false, 60},
        {"1024x768 VESA 75", 78750000, 1312, 800, false, false, 75},
        {"1920x1080 at 59.94 rounds up", 148351648, 2200, 1125, false, false, 60},
        {"1920x1080 interlaced: two fields a frame", 74250000, 2200, 1125, true, false, 60},
        {"640x480 double-scan: each line twice", 25175000, 800, 525, false, true, 30},
        {"interlaced and double-scan cancel", 65000000, 1344, 806, true, true, 60},
        {"no timings", 0, 0, 0, false, false, 0},
        {"clock without totals", 65000000, 0, 806, false, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModeRate(c.dotClock, c.hTotal, c.vTotal, c.interlaced, c.doubleScan), c.rate) << c.mode;
}

TEST(RefreshRates, ModesOfThatSizeOnceEachInDisplayOrder)
{
    DisplayModes display{24,
                         {{1024, 768, 75}, {1024, 768, 60}, {1280, 1024, 0}, {1024, 768, 75}, {768, 1024, 60}}};
    EXPECT_EQ(RefreshRates(display, 1024, 768, true), (Rates{75, 60}));
    EXPECT_EQ(RefreshRates(display, 1280, 1024, true), (Rates{0}));
    EXPECT_EQ(RefreshRates(display, 800, 600, true), Rates{});
}

TEST(RefreshRates, SixteenBitOnlyOnA16BitDisplayAnd32BitOn24Or32)
{
    const struct {
        int depth;
        bool offers16, offers32;
    } cases[] = {{16, true, false}, {24, false, true},  {32, false, true},
                 {8, false, false}, {30, false, false}, {0, false, false}};
    for (const auto& c : cases) {
        DisplayModes display{c.depth, {{800, 600, 60}}};
        EXPECT_EQ(!RefreshRates(display, 800, 600, false).empty(), c.offers16) << c.depth;
        EXPECT_EQ(!RefreshRates(display, 800, 600, true).empty(), c.offers32) << c.depth;
    }
}

TEST(ScaledModes, EachSizeOfTheGameThatFitsTheLargestModeAtRateZero)
{
    using Modes = std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>>;
    const struct {
        const char* display;
        std::vector<DisplayMode> real;
        Modes expected;  // after the real modes
    } cases[] = {
        {"one 1920x1080 mode", {{1920, 1080, 60}}, {{800, 600, 0}, {1024, 768, 0}, {1280, 1024, 0}}},
        {"real sizes keep their rates only", {{1280, 1024, 75}, {1024, 768, 60}}, {{800, 600, 0}}},
        {"1280x800 is too short for 1280x1024", {{1280, 800, 60}}, {{800, 600, 0}, {1024, 768, 0}}},
        {"the largest mode by area decides", {{640, 480, 60}, {1024, 768, 0}}, {{800, 600, 0}}},
        {"by area, not by width",
         {{1440, 900, 60}, {1400, 1050, 60}},
         {{800, 600, 0}, {1024, 768, 0}, {1280, 1024, 0}}},
        {"a size as tall as the panel fits", {{1366, 768, 60}}, {{800, 600, 0}, {1024, 768, 0}}},
        {"too small for any", {{640, 480, 60}}, {}},
        {"no modes at all", {}, {}},
    };
    for (const auto& c : cases) {
        DisplayModes display{24, c.real};
        AddScaledModes(display);
        ASSERT_GE(display.modes.size(), c.real.size()) << c.display;
        Modes added;
        for (std::size_t i = 0; i < display.modes.size(); ++i) {
            const DisplayMode& mode = display.modes[i];
            if (i < c.real.size())
                EXPECT_TRUE(mode.width == c.real[i].width && mode.rate == c.real[i].rate) << c.display;
            else
                added.emplace_back(mode.width, mode.height, mode.rate);
        }
        EXPECT_EQ(added, c.expected) << c.display;
    }
}

TEST(DrmModes, AConnectedConnectorsModesWithUnknownRates)
{
    FakeSysfs sys;
    sys.AddConnector("card0-HDMI-A-1", "connected", {"1920x1080", "1280x1024", "1920x1080i", "1024x768"});
    sys.AddConnector("card0-DP-1", "disconnected", {"800x600"});

    auto display = ReadDrmModes(sys.Root());
    ASSERT_TRUE(display);
    EXPECT_EQ(RefreshRates(*display, 1280, 1024, true), (Rates{0}));
    EXPECT_EQ(RefreshRates(*display, 1024, 768, true), (Rates{0}));
    EXPECT_EQ(RefreshRates(*display, 1024, 768, false), Rates{});
    EXPECT_EQ(RefreshRates(*display, 800, 600, true), Rates{});
}

// The game's screen: a connector of the GPU it renders on before another
// card's, the internal panel before an external screen; one screen's modes.
TEST(DrmModes, TheScreenOfTheRenderingGpuTheInternalPanelFirst)
{
    FakeSysfs sys;
    sys.AddPciDevice(kIntel);
    sys.AddPciDevice(kNvidiaLaptop);
    sys.AddDrmCard(0, kNvidiaLaptop.address);
    sys.AddDrmCard(1, kIntel.address);
    sys.AddConnector("card1-HDMI-A-1", "connected", {"1280x1024"});
    sys.AddConnector("card1-eDP-1", "connected", {"1024x768"});
    sys.AddConnector("card0-DP-1", "disconnected", {"800x600"});

    auto onIntel = ReadDrmModes(sys.Root(), kIntel.address);
    ASSERT_TRUE(onIntel);
    ASSERT_EQ(onIntel->modes.size(), 1u) << "the panel's modes only";
    EXPECT_EQ(onIntel->modes[0].width, 1024u);
    // The NVIDIA GPU has no screen of its own: the panel, on the other card.
    auto onNvidia = ReadDrmModes(sys.Root(), kNvidiaLaptop.address);
    ASSERT_TRUE(onNvidia);
    EXPECT_EQ(onNvidia->modes[0].width, 1024u);
    sys.AddConnector("card0-DP-1", "connected", {"800x600"});
    onNvidia = ReadDrmModes(sys.Root(), kNvidiaLaptop.address);
    ASSERT_TRUE(onNvidia);
    EXPECT_EQ(onNvidia->modes[0].width, 800u) << "its own screen first";
}

TEST(DrmModes, NoneWithoutAConnectedConnector)
{
    FakeSysfs sys;
    EXPECT_FALSE(ReadDrmModes(sys.Root()));
    sys.AddConnector("card0-VGA-1", "disconnected", {"1024x768"});
    EXPECT_FALSE(ReadDrmModes(sys.Root()));
}

}  // namespace
}  // namespace renderer
