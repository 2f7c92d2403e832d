// Screen modes of a real X server (Xvfb) through XRandR, and what the
// descriptor makes of them; the kernel's connectors when there is no display.
#include <set>

#include <gtest/gtest.h>

#include <X11/extensions/Xrandr.h>

#include "tests/renderer/FakeSysfs.h"
#include "tests/renderer/Xvfb.h"
#include "libs/renderer/system/SystemRenderer.h"
#include "libs/renderer/system/XrandrModes.h"

namespace renderer {
namespace {

using Rates = std::vector<std::uint32_t>;

class RateList : public IValueReceiver {
public:
    explicit RateList(std::size_t stopAfter = SIZE_MAX) : m_stopAfter(stopAfter) {}
    bool OnValue(std::uint32_t value) override
    {
        rates.push_back(value);
        return rates.size() >= m_stopAfter;
    }
    Rates rates;

private:
    std::size_t m_stopAfter;
};

// Sources that reach nothing but the display under test.
ProbeSources OnlyDisplay(const std::string& displayName, const FakeSysfs& sys)
{
    ProbeSources sources;
    sources.sysfsRoot = sys.Root();
    sources.displayName = displayName;
    return sources;
}

#define START_XVFB(server, screen)   \
    XvfbServer server(screen, true); \
    if (!server.IsRunning()) GTEST_SKIP() << "Xvfb is not installed or did not start"

TEST(Xrandr, ModesOfTheConnectedOutputWithRatesFromTimings)
{
    START_XVFB(xvfb, "1280x1024x24");
    ModeAdder adder(xvfb.DisplayName());
    ASSERT_TRUE(adder.Add("1024x768_60", 1024, 768, 65000000, 1344, 806));
    ASSERT_TRUE(adder.Add("1024x768_75", 1024, 768, 78750000, 1312, 800));
    ASSERT_TRUE(adder.Add("1024x768_60b", 1024, 768, 65000000, 1344, 806));  // same rate again
    ASSERT_TRUE(adder.Add("1024x768i", 1024, 768, 44900000, 1264, 817, RR_Interlace));

    auto display = QueryXrandrModes(xvfb.DisplayName());
    ASSERT_TRUE(display);
    EXPECT_EQ(display->depth, 24);
    const Rates rates = RefreshRates(*display, 1024, 768, true);
    EXPECT_EQ(std::set<std::uint32_t>(rates.begin(), rates.end()), (std::set<std::uint32_t>{60, 75, 87}));
    EXPECT_EQ(rates.size(), 3u);
    // Xvfb's own mode comes without timings.
    EXPECT_EQ(RefreshRates(*display, 1280, 1024, true), (Rates{0}));
    EXPECT_EQ(RefreshRates(*display, 1024, 768, false), Rates{});
}

TEST(Xrandr, DescriptorEnumeratesWithinTheCallAndStopsWhenAsked)
{
    START_XVFB(xvfb, "1280x1024x24");
    ModeAdder adder(xvfb.DisplayName());
    ASSERT_TRUE(adder.Add("1024x768_60", 1024, 768, 65000000, 1344, 806));
    ASSERT_TRUE(adder.Add("1024x768_75", 1024, 768, 78750000, 1312, 800));
    FakeSysfs sys;
    SystemRenderer renderer(OnlyDisplay(xvfb.DisplayName(), sys));

    RateList all;
    EXPECT_TRUE(renderer.EnumRefreshRates(&all, 1024, 768, true));
    EXPECT_EQ(std::set<std::uint32_t>(all.rates.begin(), all.rates.end()), (std::set<std::uint32_t>{60, 75}));

    RateList first(1);
    EXPECT_TRUE(renderer.EnumRefreshRates(&first, 1024, 768, true));
    EXPECT_EQ(first.rates.size(), 1u);

    RateList scaled;
    EXPECT_TRUE(renderer.EnumRefreshRates(&scaled, 800, 600, true));  // scaled up to the screen's mode
    EXPECT_EQ(scaled.rates, (Rates{0}));

    RateList none;
    EXPECT_FALSE(renderer.EnumRefreshRates(&none, 1024, 768, false));
    EXPECT_TRUE(none.rates.empty());
}

// An output without a monitor may still list the modes of the one it last
// had; only a connected output's modes are offered.
TEST(Xrandr, OnlyAConnectedOutputsModesAreOffered)
{
    XRRModeInfo modes[2] = {};
    modes[0].id = 1;
    modes[0].width = 1280;
    modes[0].height = 1024;
    modes[1].id = 2;
    modes[1].width = 800;
    modes[1].height = 600;
    XRRScreenResources resources{};
    resources.nmode = 2;
    resources.modes = modes;
    RRMode listed[] = {1, 2};
    XRROutputInfo output{};
    output.nmode = 2;
    output.modes = listed;
    for (const Connection connection : {RR_Disconnected, RR_UnknownConnection}) {
        output.connection = connection;
        DisplayModes result;
        AddOutputModes(resources, output, result);
        EXPECT_TRUE(result.modes.empty()) << connection;
    }
    output.connection = RR_Connected;
    DisplayModes result;
    AddOutputModes(resources, output, result);
    ASSERT_EQ(result.modes.size(), 2u);
    EXPECT_EQ(result.modes[0].width, 1280u);
    EXPECT_EQ(result.modes[1].height, 600u);
}

TEST(Xrandr, SixteenBitDisplayOffersOnly16BitModesScaledOnesToo)
{
    START_XVFB(xvfb, "1024x768x16");
    auto display = QueryXrandrModes(xvfb.DisplayName());
    ASSERT_TRUE(display);
    EXPECT_EQ(display->depth, 16);
    EXPECT_EQ(RefreshRates(*display, 1024, 768, false), (Rates{0}));
    EXPECT_EQ(RefreshRates(*display, 1024, 768, true), Rates{});

    FakeSysfs sys;
    SystemRenderer renderer(OnlyDisplay(xvfb.DisplayName(), sys));
    RateList rates;
    EXPECT_TRUE(renderer.EnumRefreshRates(&rates, 800, 600, false));
    EXPECT_FALSE(renderer.EnumRefreshRates(&rates, 800, 600, true));
    EXPECT_FALSE(renderer.EnumRefreshRates(&rates, 1280, 1024, false));  // larger than the screen
}

TEST(NoXDisplay, KernelConnectorModesElseNone)
{
    const UnusedDisplay unused;
    const std::string& nobody = unused.Name();
    EXPECT_FALSE(QueryXrandrModes(nobody));

    // A panel that lists one mode offers every size of the game, scaled.
    FakeSysfs console;
    console.AddConnector("card0-eDP-1", "connected", {"1920x1080"});
    SystemRenderer withConnectors(OnlyDisplay(nobody, console));
    for (auto [width, height] : {std::pair{800, 600}, {1024, 768}, {1280, 1024}}) {
        RateList rates;
        EXPECT_TRUE(withConnectors.EnumRefreshRates(&rates, width, height, true)) << width;
        EXPECT_EQ(rates.rates, (Rates{0})) << width;
        EXPECT_FALSE(withConnectors.EnumRefreshRates(&rates, width, height, false)) << width;
    }
    RateList rates;

    FakeSysfs headless;
    SystemRenderer withNothing(OnlyDisplay(nobody, headless));
    for (bool bits32 : {false, true})
        EXPECT_FALSE(withNothing.EnumRefreshRates(&rates, 1024, 768, bits32));
}

}  // namespace
}  // namespace renderer
