// Auto-detection from the button and from the command line: the record gets
// the adapter's profile and the page shows it.
#include <string>
#include <vector>

#include "platform/afx/WinApp.h"
#include "platform/win/Services.h"
#include "tests/ui/VideoPageFixture.h"
#include "ui/VideoPageIds.h"

namespace {

// A profile for the fake adapter (vendor 4318, device 0x322).
constexpr const char* kProfiles =
    "<?xml version=\"1.0\"?>\n"
    "<Profiles><P><Vendor>4318</Vendor><Model>322</Model>"
    "<Resolution>2</Resolution><16bit/><VSync/><Antialiasing>2</Antialiasing>"
    "<DetailedObjects>false</DetailedObjects><DODistance>45</DODistance>"
    "<TextureQuality>1</TextureQuality><TexAnisotropy>8</TexAnisotropy>"
    "<LightmapQuality>1</LightmapQuality><BumpMapping>0</BumpMapping>"
    "<EyeCandy>true</EyeCandy></P></Profiles>\n";

// clang-format off
constexpr VideoValueSet kDetected   {.resolution = 2, .depth32 = false, .refreshRate = 0,  .vsync = true,  .antialias = 2, .texAnisotropy = 8, .detailedObjects = false, .doDrawDist = 45, .textureQuality = 1, .lightmapQuality = 1, .textureCompression = true, .bumpMapping = false, .waterReflections = true, .eyeCandy = true};
constexpr VideoValueSet kShownBefore{.resolution = 0, .depth32 = true,  .refreshRate = 75, .vsync = false, .antialias = 1, .texAnisotropy = 0, .detailedObjects = true,  .doDrawDist = 30, .textureQuality = 0, .lightmapQuality = 0, .textureCompression = true, .bumpMapping = true,  .waterReflections = true, .eyeCandy = false};
// clang-format on

class AutoDetectTest : public VideoPageTest {
protected:
    void SetUp() override
    {
        VideoPageTest::SetUp();
        renderer.OfferAllModes({60, 75});
        WriteFile(DataFolder() / "profiles.xml", kProfiles);
        config->SetVideo(kShownBefore);
    }

    // What the page's controls say, read the way OK reads them.
    struct Shown {
        std::string mode, rate, antialias, anisotropy, distance, texture, lightmap;
        bool depth32, vsync, detailed, bump, candy;
        friend bool operator==(const Shown&, const Shown&) = default;
        friend void PrintTo(const Shown& s, std::ostream* os)
        {
            *os << "{" << s.mode << ", rate " << s.rate << ", aa " << s.antialias << ", aniso " << s.anisotropy
                << ", dist " << s.distance << ", tex " << s.texture << ", light " << s.lightmap << ", 32 "
                << s.depth32 << ", vsync " << s.vsync << ", detailed " << s.detailed << ", bump " << s.bump
                << ", candy " << s.candy << "}";
        }
    };
    static Shown Look(const VideoPageView& page)
    {
        return {page.Selected(IDC_RESOLUTION),
                page.Selected(IDC_REFRESH_RATE),
                page.Text(IDC_ANTIALIAS),
                page.Text(IDC_ANISOTROPY),
                page.Text(IDC_DO_DISTANCE),
                page.Selected(IDC_TEXTURE_QUALITY),
                page.Selected(IDC_LIGHTMAP_QUALITY),
                page.Checked(IDC_DEPTH32),
                page.Checked(IDC_VSYNC),
                page.Checked(IDC_DETAILED_OBJECTS),
                page.Checked(IDC_BUMP_MAPPING),
                page.Checked(IDC_EYE_CANDY)};
    }
    const Shown kBefore{"800x600", "75", "2X",  "(отключена)", "30", "Высокое",
                        "Высокое", true, false, true,          true, false};
    const Shown kAfter{
        "1280x1024", "(по умолчанию)", "4X", "8", "45", "Низкое", "Среднее", false, true, false, false, true};
};

TEST_F(AutoDetectTest, TheButtonPutsTheProfileIntoTheRecordAndShowsItUnderTheWaitCursor)
{
    RunAndPressOK([&](VideoPageView& page) {
        EXPECT_EQ(Look(page), kBefore);
        page.Click(IDC_AUTODETECT);
        EXPECT_EQ(VideoOf(*config), kDetected);
        EXPECT_EQ(Look(page), kAfter);
        EXPECT_FALSE(page.Enabled(IDC_DO_DISTANCE));
        EXPECT_EQ(page.Items(IDC_RESOLUTION).size(), 3u);
    });
    EXPECT_EQ(services.waitCursorShows, 1);
    EXPECT_FALSE(services.waitCursorShown);
    EXPECT_EQ(VideoOf(*config), kDetected);
}

TEST_F(AutoDetectTest, TheArgumentStartsDetectionOnlyWhenItMatchesWhole)
{
    struct Case {
        std::vector<std::string> arguments;
        bool detects;
    };
    const Case cases[] = {
        {{}, false},
        {{"/autodetect"}, true},
        {{"x", "/autodetect", "/autodetect"}, true},
        {{"/AUTODETECT"}, false},
        {{"-autodetect"}, false},
        {{"/autodetectx"}, false},
        {{"/autodetect "}, false},
        {{"autodetect"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? std::string("no arguments") : c.arguments.front());
        config->SetVideo(kShownBefore);
        services.waitCursorShows = 0;
        CWinApp app;
        app.m_arguments = c.arguments;
        Shown shown;
        Run([&](VideoPageView& page) { shown = Look(page); });
        EXPECT_EQ(shown, c.detects ? kAfter : kBefore);
        EXPECT_EQ(services.waitCursorShows, c.detects ? 1 : 0);
    }
}

TEST_F(AutoDetectTest, AnErrorOutOfDetectionIsReportedAndLeavesThePageAsItWasAndOpen)
{
    RunAndPressOK([&](VideoPageView& page) {
        renderer.failingCall = "GetVendorId";
        page.Click(IDC_AUTODETECT);
        renderer.failingCall.clear();

        EXPECT_EQ(win::WaitCursorDepth(), 0);
        EXPECT_FALSE(services.waitCursorShown);
        ASSERT_EQ(services.messageBoxes.size(), 1u);
        EXPECT_NE(services.messageBoxes[0].text.find("GetVendorId failed"), std::string::npos);
        EXPECT_EQ(services.messageBoxes[0].type & MB_ICONMASK, MB_ICONERROR);
        EXPECT_TRUE(page.IsOpen());
        EXPECT_EQ(Look(page), kBefore);

        // Still usable: the player goes on and confirms.
        page.Click(IDC_VSYNC);
    });
    EXPECT_TRUE(config->m_bVSync);
    EXPECT_EQ(config->m_nRefreshRate, 75);
}

}  // namespace
