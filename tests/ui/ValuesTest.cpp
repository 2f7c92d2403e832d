// The settings shown from the record, bounded where the adapter bounds them,
// and copied back on OK.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/ui/VideoPageFixture.h"
#include "ui/VideoPageIds.h"

namespace {

using Strings = std::vector<std::string>;

constexpr std::uint32_t kMinusOne = 0xFFFFFFFF;  // a -1 in the settings file

TEST_F(VideoPageTest, QualityListsShowHighForValuesPastTheLowestAndStoreWhatIsSelected)
{
    struct Case {
        std::uint32_t texture;
        std::string textureShown;
        std::uint32_t textureStored;
        std::uint32_t lightmap;
        std::string lightmapShown;
        std::uint32_t lightmapStored;
    };
    const Case cases[] = {
        {0, "Высокое", 0, 0, "Высокое", 0},
        {1, "Низкое", 1, 1, "Среднее", 1},
        {2, "Высокое", 0, 2, "Низкое", 2},
        {3, "Высокое", 0, 3, "Высокое", 0},
        {kMinusOne, "Высокое", 0, kMinusOne, "Высокое", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "texture " << c.texture << ", lightmap " << c.lightmap);
        config->m_nTextureQuality = c.texture;
        config->m_nLightmapQuality = c.lightmap;
        RunAndPressOK([&](VideoPageView& page) {
            EXPECT_EQ(page.Items(IDC_TEXTURE_QUALITY), (Strings{"Низкое", "Высокое"}));
            EXPECT_EQ(page.Items(IDC_LIGHTMAP_QUALITY), (Strings{"Низкое", "Среднее", "Высокое"}));
            EXPECT_EQ(page.Selected(IDC_TEXTURE_QUALITY), c.textureShown);
            EXPECT_EQ(page.Selected(IDC_LIGHTMAP_QUALITY), c.lightmapShown);
        });
        EXPECT_EQ(config->m_nTextureQuality, c.textureStored);
        EXPECT_EQ(config->m_nLightmapQuality, c.lightmapStored);
    }
}

TEST_F(VideoPageTest, AntialiasLevelIsShownAsSamplesAndBoundedByTheRenderersLevels)
{
    struct Case {
        const char* name;
        std::uint32_t levels;  // what the renderer reports, level 0 included
        std::uint32_t stored;
        std::string shown;
        std::uint32_t storedOnOK;
        int rangeUpper;
    };
    const Case cases[] = {
        {"off", 4, 0, "(отключен)", 0, 3},
        {"level 1", 4, 1, "2X", 1, 3},
        {"level 2", 4, 2, "4X", 2, 3},
        {"the greatest level", 4, 3, "8X", 3, 3},
        {"above the greatest level", 4, 7, "8X", 3, 3},
        {"a stored -1 is the greatest unsigned value", 4, kMinusOne, "8X", 3, 3},
        {"one level: off only", 1, 2, "(отключен)", 0, 0},
        // Absurd counts: none at all means off only; more than 31 levels
        // are cut to 31, so 2^30 samples is the most there is. Below that
        // the count stands: eight levels keep a stored 7 as 128X.
        {"no levels reported", 0, 5, "(отключен)", 0, 0},
        {"no levels reported, -1 stored", 0, kMinusOne, "(отключен)", 0, 0},
        {"7 levels", 7, 6, "64X", 6, 6},
        {"8 levels", 8, 7, "128X", 7, 7},
        {"31 levels", 31, 30, "1073741824X", 30, 30},
        {"more than 31 levels", 40, 35, "1073741824X", 30, 30},
        {"the greatest unsigned count", kMinusOne, kMinusOne, "1073741824X", 30, 30},
        {"a usual level under an absurd count", kMinusOne, 3, "8X", 3, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer.maxAntialias32 = c.levels;
        config->m_nAntialias = c.stored;
        RunAndPressOK([&](VideoPageView& page) {
            EXPECT_EQ(page.Text(IDC_ANTIALIAS), c.shown);
            EXPECT_EQ(page.UpDown(IDC_ANTIALIAS_SPIN).RangeUpper(), c.rangeUpper);
        });
        EXPECT_EQ(config->m_nAntialias, c.storedOnOK);
    }
}

TEST_F(VideoPageTest, AntialiasArrowsStepWithinTheLevelsAndLeaveTheTextAtBothEnds)
{
    struct Case {
        std::uint32_t stored;
        int arrows;  // > 0 up, < 0 down, one press each
        std::string shown;
        std::uint32_t storedOnOK;
    };
    const Case cases[] = {
        {0, -1, "(отключен)", 0}, {0, 1, "2X", 1}, {1, -1, "(отключен)", 0}, {3, 1, "8X", 3},
        {3, -1, "4X", 2},         {0, 5, "8X", 3}, {3, -5, "(отключен)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.stored << ", arrows " << c.arrows);
        config->m_nAntialias = c.stored;
        RunAndPressOK([&](VideoPageView& page) {
            page.Step(IDC_ANTIALIAS_SPIN, c.arrows);
            EXPECT_EQ(page.Text(IDC_ANTIALIAS), c.shown);
        });
        EXPECT_EQ(config->m_nAntialias, c.storedOnOK);
    }
}

TEST_F(VideoPageTest, AnisotropyAboveTheRangeIsShownAndStoredUntilAStepIsTaken)
{
    struct Case {
        std::uint32_t stored;
        int arrows;
        std::string shown;
        std::uint32_t storedOnOK;
    };
    const Case cases[] = {
        {32, 0, "32", 32},  {32, 1, "32", 32},  // the control stands at 16: the step is not taken
        {32, -1, "15", 15}, {0, 0, "(отключена)", 0}, {0, -1, "(отключена)", 0}, {0, 1, "1", 1},
        {4, 1, "5", 5},     {16, 1, "16", 16},        {1, -1, "(отключена)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.stored << ", arrows " << c.arrows);
        config->m_nTexAnisotropy = c.stored;
        RunAndPressOK([&](VideoPageView& page) {
            EXPECT_EQ(page.UpDown(IDC_ANISOTROPY_SPIN).RangeUpper(), 16);
            if (c.arrows != 0) {
                page.Step(IDC_ANISOTROPY_SPIN, c.arrows);
            }
            EXPECT_EQ(page.Text(IDC_ANISOTROPY), c.shown);
        });
        EXPECT_EQ(config->m_nTexAnisotropy, c.storedOnOK);
    }
}

TEST_F(VideoPageTest, WaterReflectionsAreOffAndUnavailableWithoutTheRenderersSupport)
{
    for (const bool supported : {true, false}) {
        SCOPED_TRACE(supported ? "supported" : "not supported");
        renderer.waterReflections = supported;
        config->m_bWaterReflections = true;
        RunAndPressOK([&](VideoPageView& page) {
            EXPECT_EQ(page.Enabled(IDC_WATER_REFLECTIONS), supported);
            EXPECT_EQ(page.Checked(IDC_WATER_REFLECTIONS), supported);
        });
        EXPECT_EQ(config->m_bWaterReflections, supported);
    }
}

TEST_F(VideoPageTest, DetailedObjectsNeedTheBoxAndADistanceWhileTheDistanceIsStoredAsTyped)
{
    struct Case {
        const char* name;
        bool detailed;
        std::uint32_t distance;
        bool clickBox;
        const char* typed;  // null: the edit is left alone
        bool editEnabled;   // after the player's actions
        bool storedDetailed;
        std::uint32_t storedDistance;
    };
    const Case cases[] = {
        {"as recorded", true, 30, false, nullptr, true, true, 30},
        {"checked with distance 0", true, 0, false, nullptr, true, false, 0},
        {"unchecked keeps the distance", false, 25, false, nullptr, false, false, 25},
        {"checking enables the edit", false, 25, true, nullptr, true, true, 25},
        {"unchecking disables the edit", true, 25, true, nullptr, false, false, 25},
        {"an emptied edit", true, 25, false, "", true, false, 0},
        {"a distance past the up-down's range", true, 25, false, "70", true, true, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config->m_bDetailedObjects = c.detailed;
        config->m_nDODrawDist = c.distance;
        RunAndPressOK([&](VideoPageView& page) {
            EXPECT_EQ(page.Checked(IDC_DETAILED_OBJECTS), c.detailed);
            EXPECT_EQ(page.Enabled(IDC_DO_DISTANCE), c.detailed);
            EXPECT_EQ(page.Text(IDC_DO_DISTANCE), std::to_string(c.distance));
            if (c.clickBox) {
                page.Click(IDC_DETAILED_OBJECTS);
            }
            if (c.typed != nullptr) {
                page.Type(IDC_DO_DISTANCE, c.typed);
            }
            EXPECT_EQ(page.Enabled(IDC_DO_DISTANCE), c.editEnabled);
            EXPECT_TRUE(page.Enabled(IDC_DO_DISTANCE_SPIN));
        });
        EXPECT_EQ(config->m_bDetailedObjects, c.storedDetailed);
        EXPECT_EQ(config->m_nDODrawDist, c.storedDistance);
    }
}

TEST_F(VideoPageTest, DistanceArrowsRunFromZeroToFifty)
{
    config->m_nDODrawDist = 49;
    RunAndPressOK([](VideoPageView& page) {
        page.Step(IDC_DO_DISTANCE_SPIN, 3);
        EXPECT_EQ(page.Text(IDC_DO_DISTANCE), "50");
    });
    EXPECT_EQ(config->m_nDODrawDist, 50u);
}

TEST_F(VideoPageTest, OKCopiesEveryControlIntoTheRecord)
{
    Offer({{{60}, {60, 85}}, {{60, 75}, {60, 75}}, {{60}, {60}}});
    renderer.maxAntialias16 = 3;
    config->SetVideo(kDefaultVideo);

    RunAndPressOK([](VideoPageView& page) {
        page.Choose(IDC_RESOLUTION, "1024x768");
        page.Click(IDC_DEPTH16);
        page.Choose(IDC_REFRESH_RATE, "75");
        page.Click(IDC_VSYNC);
        page.Step(IDC_ANTIALIAS_SPIN, 2);
        page.Step(IDC_ANISOTROPY_SPIN, 8);
        page.Type(IDC_DO_DISTANCE, "12");
        page.Choose(IDC_TEXTURE_QUALITY, "Низкое");
        page.Choose(IDC_LIGHTMAP_QUALITY, "Среднее");
        page.Click(IDC_TEXTURE_COMPRESSION);
        page.Click(IDC_BUMP_MAPPING);
        page.Click(IDC_WATER_REFLECTIONS);
        page.Click(IDC_EYE_CANDY);
    });
    const VideoValueSet expected{.resolution = 1,
                                 .depth32 = false,
                                 .refreshRate = 75,
                                 .vsync = true,
                                 .antialias = 2,
                                 .texAnisotropy = 8,
                                 .detailedObjects = true,
                                 .doDrawDist = 12,
                                 .textureQuality = 1,
                                 .lightmapQuality = 1,
                                 .textureCompression = false,
                                 .bumpMapping = false,
                                 .waterReflections = false,
                                 .eyeCandy = true};
    EXPECT_EQ(VideoOf(*config), expected);
}

// Each video field on its own: a record that differs from another in that
// field alone comes back from the page as it went in, so that no field of the
// table of video fields is lost, or taken for another, on its way through.
TEST_F(VideoPageTest, EachFieldOfTheRecordTravelsThroughThePage)
{
    renderer.OfferAllModes({60, 75});
    renderer.maxAntialias16 = renderer.maxAntialias32 = 4;
    renderer.maxAnisotropy = 8;
    // clang-format off
    constexpr VideoValueSet kOne  {.resolution = 0, .depth32 = true,  .refreshRate = 60, .vsync = false, .antialias = 1, .texAnisotropy = 2, .detailedObjects = true,  .doDrawDist = 30, .textureQuality = 0, .lightmapQuality = 0, .textureCompression = true,  .bumpMapping = true,  .waterReflections = true,  .eyeCandy = false};
    constexpr VideoValueSet kOther{.resolution = 2, .depth32 = false, .refreshRate = 75, .vsync = true,  .antialias = 3, .texAnisotropy = 8, .detailedObjects = false, .doDrawDist = 45, .textureQuality = 1, .lightmapQuality = 2, .textureCompression = false, .bumpMapping = false, .waterReflections = false, .eyeCandy = true};
    // clang-format on
    ForEachVideoField([&](const auto& field) {
        SCOPED_TRACE(field.jsonKey);
        VideoValueSet record = kOne;
        record.*field.value = kOther.*field.value;
        config->SetVideo(record);
        RunAndPressOK();
        EXPECT_EQ(VideoOf(*config), record);
    });
}

TEST_F(VideoPageTest, CancelLeavesTheRecordAsItWas)
{
    const VideoValueSet before = VideoOf(*config);
    EXPECT_EQ(Run([](VideoPageView& page) {
                  page.Choose(IDC_RESOLUTION, "1280x1024");
                  page.Click(IDC_VSYNC);
                  page.Step(IDC_ANTIALIAS_SPIN, 1);
              }),
              IDCANCEL);
    EXPECT_EQ(VideoOf(*config), before);
}

}  // namespace
