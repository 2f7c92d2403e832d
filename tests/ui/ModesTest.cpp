// Screen modes, colour depths and refresh rates: only what the adapter offers.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/Services.h"
#include "tests/ui/VideoPageFixture.h"
#include "ui/VideoPageIds.h"

namespace {

using Strings = std::vector<std::string>;
using Rates = std::vector<std::uint32_t>;

const std::string kDefault = "(по умолчанию)";

TEST_F(VideoPageTest, ListsTheModesTheAdapterOffersAtEitherDepthAndSelectsTheRecordsOrTheFirst)
{
    struct Case {
        const char* name;
        std::vector<ModeRates> offer;
        std::int32_t recordMode;
        Strings listed;
        std::string selected;
        std::int32_t stored;
    };
    const Case cases[] = {
        {"all three, record's mode",
         {{{60}, {60}}, {{60}, {60}}, {{60}, {60}}},
         2,
         {"800x600", "1024x768", "1280x1024"},
         "1280x1024",
         2},
        {"only 1024x768, at 32 bits only", {{{}, {}}, {{}, {60}}, {{}, {}}}, 0, {"1024x768"}, "1024x768", 1},
        {"a mode at 16 bits only counts",
         {{{60}, {}}, {{}, {}}, {{}, {60}}},
         2,
         {"800x600", "1280x1024"},
         "1280x1024",
         2},
        {"the record's mode is not offered",
         {{{60}, {60}}, {{}, {}}, {{60}, {60}}},
         1,
         {"800x600", "1280x1024"},
         "800x600",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Offer(c.offer);
        config->m_nResolution = c.recordMode;
        Strings listed;
        std::string selected;
        EXPECT_EQ(RunAndPressOK([&](VideoPageView& page) {
                      listed = page.Items(IDC_RESOLUTION);
                      selected = page.Selected(IDC_RESOLUTION);
                  }),
                  IDOK);
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(config->m_nResolution, c.stored);
    }
}

TEST_F(VideoPageTest, AnAdapterWithoutAnyOfTheModesIsToldAndTheProgramAskedToEnd)
{
    Offer({{}, {}, {}});
    renderer.calls.clear();
    const VideoValueSet before = VideoOf(*config);
    bool playerRan = false;

    EXPECT_EQ(Run([&](VideoPageView&) { playerRan = true; }), -1);

    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].text, "Видео карта не поддерживает ни один из необходимых видео режимов");
    EXPECT_EQ(services.messageBoxes[0].type, MB_ICONWARNING | MB_OK);
    EXPECT_TRUE(win::IsQuitPosted());
    EXPECT_EQ(win::QuitExitCode(), 0);
    EXPECT_FALSE(playerRan);
    EXPECT_EQ(VideoOf(*config), before);
    // Nothing past the mode list is asked: the page was not filled.
    for (const std::string& call : renderer.calls) {
        EXPECT_EQ(call, "EnumRefreshRates");
    }
}

// Mode 800x600 has 16-bit rates only, 1024x768 32-bit rates only, 1280x1024
// both; 16-bit colour has 2 antialias levels, 32-bit colour 4.
class DepthTest : public VideoPageTest {
protected:
    void SetUp() override
    {
        VideoPageTest::SetUp();
        Offer({{{60, 70}, {}}, {{}, {75, 85}}, {{56}, {72}}});
        renderer.maxAntialias16 = 2;
        renderer.maxAntialias32 = 4;
    }
};

TEST_F(DepthTest, DepthButtonsFollowTheModeWhileRatesAndAntialiasRangeFollowTheRecordsDepth)
{
    struct Case {
        std::int32_t mode;
        bool depth32;
        bool checked16;
        bool enabled16;
        bool enabled32;
        Strings rates;  // built for the record's depth
        int antialiasUpper;
    };
    const Case cases[] = {
        {0, false, true, true, false, {kDefault, "60", "70"}, 1},
        {0, true, true, true, false, {kDefault}, 3},
        {1, true, false, false, true, {kDefault, "75", "85"}, 3},
        {1, false, false, false, true, {kDefault}, 1},
        {2, false, true, true, true, {kDefault, "56"}, 1},
        {2, true, false, true, true, {kDefault, "72"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", depth32 " << c.depth32);
        config->m_nResolution = c.mode;
        config->m_bDepth32 = c.depth32;
        Run([&](VideoPageView& page) {
            EXPECT_EQ(page.Checked(IDC_DEPTH16), c.checked16);
            EXPECT_EQ(page.Checked(IDC_DEPTH32), !c.checked16);
            EXPECT_EQ(page.Enabled(IDC_DEPTH16), c.enabled16);
            EXPECT_EQ(page.Enabled(IDC_DEPTH32), c.enabled32);
            EXPECT_EQ(page.Items(IDC_REFRESH_RATE), c.rates);
            EXPECT_EQ(page.Selected(IDC_REFRESH_RATE), kDefault);
            EXPECT_EQ(page.UpDown(IDC_ANTIALIAS_SPIN).RangeLower(), 0);
            EXPECT_EQ(page.UpDown(IDC_ANTIALIAS_SPIN).RangeUpper(), c.antialiasUpper);
        });
    }
}

TEST_F(DepthTest, SixteenBitsAskedAtAThirtyTwoBitOnlyModeKeepTheSixteenBitListUntilTheNextChange)
{
    config->m_nResolution = 1;
    config->m_bDepth32 = false;
    config->m_nAntialias = 3;
    RunAndPressOK([](VideoPageView& page) {
        EXPECT_EQ(page.Items(IDC_REFRESH_RATE), Strings{kDefault});
        // Level 3 is past the 16-bit range of levels 0 to 1.
        EXPECT_EQ(page.Text(IDC_ANTIALIAS), "2X");

        page.Click(IDC_DEPTH32);
        EXPECT_EQ(page.Items(IDC_REFRESH_RATE), (Strings{kDefault, "75", "85"}));
        // The range is only built when the page is filled.
        EXPECT_EQ(page.UpDown(IDC_ANTIALIAS_SPIN).RangeUpper(), 1);
        page.Step(IDC_ANTIALIAS_SPIN, 1);
        EXPECT_EQ(page.Text(IDC_ANTIALIAS), "2X");
    });
    EXPECT_TRUE(config->m_bDepth32);
    EXPECT_EQ(config->m_nAntialias, 1u);
}

TEST_F(DepthTest, ChangingTheModeExaminesTheDepthButtonsAgain)
{
    config->m_nResolution = 2;
    config->m_bDepth32 = false;
    Run([](VideoPageView& page) {
        page.Choose(IDC_RESOLUTION, "1024x768");
        EXPECT_FALSE(page.Enabled(IDC_DEPTH16));
        EXPECT_TRUE(page.Checked(IDC_DEPTH32));
        EXPECT_EQ(page.Items(IDC_REFRESH_RATE), (Strings{kDefault, "75", "85"}));

        page.Choose(IDC_RESOLUTION, "800x600");
        EXPECT_FALSE(page.Enabled(IDC_DEPTH32));
        EXPECT_TRUE(page.Enabled(IDC_DEPTH16));
        EXPECT_TRUE(page.Checked(IDC_DEPTH16));
        EXPECT_EQ(page.Items(IDC_REFRESH_RATE), (Strings{kDefault, "60", "70"}));

        // Both depths: the check stays as it was.
        page.Choose(IDC_RESOLUTION, "1280x1024");
        EXPECT_TRUE(page.Enabled(IDC_DEPTH16));
        EXPECT_TRUE(page.Enabled(IDC_DEPTH32));
        EXPECT_TRUE(page.Checked(IDC_DEPTH16));
        EXPECT_EQ(page.Items(IDC_REFRESH_RATE), (Strings{kDefault, "56"}));
    });
}

TEST_F(VideoPageTest, RatesAreListedAscendingAfterTheDefaultAndTheRecordsRateIsSelected)
{
    struct Case {
        Rates reported;
        std::int32_t recordRate;
        Strings listed;
        std::string selected;
        std::int32_t stored;
    };
    const Case cases[] = {
        {{85, 60, 75}, 75, {kDefault, "60", "75", "85"}, "75", 75},
        {{85, 60, 75}, 100, {kDefault, "60", "75", "85"}, kDefault, 0},
        {{85, 60, 75}, 0, {kDefault, "60", "75", "85"}, kDefault, 0},
        {{}, 60, {kDefault}, kDefault, 0},
        // Equal rates are not merged; digits only, however large.
        {{120, 60, 60, 100000}, 120, {kDefault, "60", "60", "120", "100000"}, "120", 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "record rate " << c.recordRate);
        renderer.OfferAllModes(c.reported);
        if (c.reported.empty()) {
            renderer.rates[0][0] = {60};  // the mode stays offered at 16 bits
        }
        config->m_nRefreshRate = c.recordRate;
        Strings listed;
        std::string selected;
        RunAndPressOK([&](VideoPageView& page) {
            listed = page.Items(IDC_REFRESH_RATE);
            selected = page.Selected(IDC_REFRESH_RATE);
        });
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(config->m_nRefreshRate, c.stored);
    }
}

TEST_F(VideoPageTest, AChosenRateStaysOverAModeOrDepthChangeWhenStillOfferedElseTheDefault)
{
    Offer({{{60, 75}, {60, 75}}, {{60}, {60, 75}}, {{60, 75}, {60}}});
    config->m_nResolution = 0;
    config->m_bDepth32 = true;

    RunAndPressOK([](VideoPageView& page) {
        page.Choose(IDC_REFRESH_RATE, "75");
        page.Choose(IDC_RESOLUTION, "1024x768");  // 75 at 32 bits
        EXPECT_EQ(page.Selected(IDC_REFRESH_RATE), "75");
        page.Click(IDC_DEPTH16);  // no 75 at 16 bits
        EXPECT_EQ(page.Selected(IDC_REFRESH_RATE), kDefault);

        page.Choose(IDC_RESOLUTION, "1280x1024");
        page.Choose(IDC_REFRESH_RATE, "75");
        page.Choose(IDC_RESOLUTION, "800x600");  // 75 at 16 bits too
        EXPECT_EQ(page.Selected(IDC_REFRESH_RATE), "75");
        page.Click(IDC_DEPTH32);
        EXPECT_EQ(page.Selected(IDC_REFRESH_RATE), "75");
        page.Choose(IDC_RESOLUTION, "1280x1024");  // only 60 at 32 bits
        EXPECT_EQ(page.Selected(IDC_REFRESH_RATE), kDefault);
    });
    EXPECT_EQ(config->m_nResolution, 2);
    EXPECT_TRUE(config->m_bDepth32);
    EXPECT_EQ(config->m_nRefreshRate, 0);
}

}  // namespace
