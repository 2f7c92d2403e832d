// Screen modes of a real X server (Xvfb) through XRandR, and what the
// descriptor makes of them; the kernel's connectors when there is no display.
#include <set>

#include <gtest/gtest.h>

#include <X11/extensions/Xrandr.h>

#include "tests/renderer/FakeSysfs.h"
#include "tests/renderer/Xvfb.h"
#include "libs/renderer/system/SystemRenderer.h"
#include "libs/renderer/system/modes/XrandrModes.h"
#include "tests/support/StuckSocket.h"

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

// Two monitors of different sizes: the game's screen is the primary output,
// with its own modes and rates only, and the scaled sizes measured against
// its own largest mode.
TEST(Xrandr, TwoMonitorsGiveThePrimaryOutputsModesOnly)
{
    XRRModeInfo modes[3] = {};
    auto mode = [&](int i, RRMode id, unsigned width, unsigned height, unsigned long clock) {
        modes[i].id = id;
        modes[i].width = width;
        modes[i].height = height;
        modes[i].dotClock = clock;
        modes[i].hTotal = 1000;
        modes[i].vTotal = 1000;
    };
    mode(0, 1, 1024, 768, 60'000'000);    // the laptop's panel, 60 Hz
    mode(1, 2, 2560, 1440, 144'000'000);  // the desk's monitor, 144 Hz
    mode(2, 3, 1024, 768, 75'000'000);    // the monitor's 1024 x 768 at 75 Hz
    XRRScreenResources resources{};
    resources.nmode = 3;
    resources.modes = modes;
    RRMode panelModes[] = {1};
    RRMode monitorModes[] = {2, 3};
    XRROutputInfo panel{}, monitor{}, unplugged{};
    panel.connection = monitor.connection = RR_Connected;
    unplugged.connection = RR_Disconnected;
    panel.nmode = 1;
    panel.modes = panelModes;
    monitor.nmode = 2;
    monitor.modes = monitorModes;
    const std::vector<std::pair<unsigned long, const XRROutputInfo*>> outputs = {
        {70, &unplugged}, {71, &panel}, {72, &monitor}};

    EXPECT_EQ(GameOutput(outputs, 72), &monitor) << "the primary output";
    EXPECT_EQ(GameOutput(outputs, 0), &panel) << "no primary: the first connected";
    EXPECT_EQ(GameOutput(outputs, 70), &panel) << "a primary output without a monitor";
    EXPECT_EQ(GameOutput({{70, &unplugged}}, 70), nullptr);

    DisplayModes onPanel{24, {}};
    AddOutputModes(resources, *GameOutput(outputs, 71), onPanel);
    AddScaledModes(onPanel);
    EXPECT_EQ(RefreshRates(onPanel, 1024, 768, true), (Rates{60})) << "not the monitor's 75 Hz";
    EXPECT_EQ(RefreshRates(onPanel, 800, 600, true), (Rates{0}));
    EXPECT_EQ(RefreshRates(onPanel, 1280, 1024, true), Rates{}) << "larger than the panel, though not the monitor";

    DisplayModes onMonitor{24, {}};
    AddOutputModes(resources, *GameOutput(outputs, 72), onMonitor);
    AddScaledModes(onMonitor);
    EXPECT_EQ(RefreshRates(onMonitor, 1024, 768, true), (Rates{75}));
    EXPECT_EQ(RefreshRates(onMonitor, 1280, 1024, true), (Rates{0}));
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

// An X server that has stopped answers no question: the kernel's
// connectors answer instead, and nobody waits for the server.
TEST(NoXDisplay, AStoppedServerIsNoDisplay)
{
    FakeSysfs console;
    console.AddConnector("card0-eDP-1", "connected", {"1024x768"});
    for (const StuckSocket::Stuck how : {StuckSocket::Stuck::kQueueFull, StuckSocket::Stuck::kSilent}) {
        SCOPED_TRACE(NameOf(how));
        const UnusedDisplay unused;
        // Where X's client library looks first for a local display.
        const StuckSocket server(std::string(1, '\0') + "/tmp/.X11-unix/X" + unused.Name().substr(1), how);
        EXPECT_FALSE(QueryXrandrModes(unused.Name()));
        SystemRenderer renderer(OnlyDisplay(unused.Name(), console));
        RateList rates;
        EXPECT_TRUE(renderer.EnumRefreshRates(&rates, 1024, 768, true));
        EXPECT_EQ(rates.rates, (Rates{0}));
    }
}

}  // namespace
}  // namespace renderer
