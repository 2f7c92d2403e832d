// Matching the installed adapter to a profile: the identity pass, the
// description pass, the fallback, and the ways out that change nothing.
// (Reading profiles.xml and storing into the record: tests/settings.)
#include <cstdint>
#include <stdexcept>
#include <string>

#include "tests/detect/DetectFixture.h"

namespace {

// Profile number k (from 1) sets "DODistance" 40 + k, so the distance tells
// which profile was applied; the fallback gives 20.
constexpr std::uint32_t kFallback = 20;

struct Case {
    const char* name;
    const char* profiles;
    std::uint32_t deviceId;
    const char* description;
    std::uint32_t appliedDistance;
};

// The renderer's vendor id is 0x10DE (4318) throughout.
const Case kCases[] = {
    {"the first of two identity matches wins",
     "<A><Vendor>4318</Vendor><Model>322</Model><DODistance>41</DODistance></A>"
     "<B><Vendor>4318</Vendor><Model>322</Model><DODistance>42</DODistance></B>",
     0x322, "", 41},
    {"identity beats an earlier description match",
     "<A><Search>fake</Search><DODistance>41</DODistance></A>"
     "<B><Vendor>4318</Vendor><Model>322</Model><DODistance>42</DODistance></B>",
     0x322, "Fake Adapter", 42},
    {"a vendor match without the device still takes part in the second pass",
     "<A><Vendor>4318</Vendor><Model>100</Model><Search>fake</Search><DODistance>41</DODistance></A>"
     "<B><Vendor>4318</Vendor><Model>322</Model><DODistance>42</DODistance></B>",
     0x100 + 1, "Fake Adapter", 41},
    {"model list with white space and empty tokens, first token",
     "<A><Vendor>4318</Vendor><Model>0x0322, 0323 ,,0324</Model><DODistance>41</DODistance></A>", 0x322, "", 41},
    {"model list with white space and empty tokens, middle token",
     "<A><Vendor>4318</Vendor><Model>0x0322, 0323 ,,0324</Model><DODistance>41</DODistance></A>", 0x323, "", 41},
    {"model list with white space and empty tokens, last token",
     "<A><Vendor>4318</Vendor><Model>0x0322, 0323 ,,0324</Model><DODistance>41</DODistance></A>", 0x324, "", 41},
    {"commas at both ends", "<A><Vendor>4318</Vendor><Model>,,0324,</Model><DODistance>41</DODistance></A>", 0x324,
     "", 41},
    {"a token that is no number ends the list",
     "<A><Vendor>4318</Vendor><Model>0322, zz, 0324</Model><DODistance>41</DODistance></A>"
     "<B><Vendor>4318</Vendor><Model>0324</Model><DODistance>42</DODistance></B>",
     0x324, "", 42},
    {"a space inside a token makes it no number",
     "<A><Vendor>4318</Vendor><Model>03 24</Model><DODistance>41</DODistance></A>", 0x324, "", kFallback},
    {"a hexadecimal vendor never matches",
     "<A><Vendor>0x10DE</Vendor><Model>322</Model><DODistance>41</DODistance></A>", 0x322, "", kFallback},
    {"another vendor does not match", "<A><Vendor>4098</Vendor><Model>322</Model><DODistance>41</DODistance></A>",
     0x322, "", kFallback},
    {"vendor without model only matches by description", "<A><Vendor>4318</Vendor><DODistance>41</DODistance></A>",
     0x322, "", kFallback},
    {"an empty model list matches nothing", "<A><Vendor>4318</Vendor><Model/><DODistance>41</DODistance></A>",
     0x322, "", kFallback},
    {"description and pattern are both lower-cased",
     "<A><Search>Adapter 9[5-8]00</Search><DODistance>41</DODistance></A>", 0, "VENDOR ADAPTER 9600 SERIES", 41},
    {"an escape is lower-cased: \\D becomes \\d", "<A><Search>^\\D+$</Search><DODistance>41</DODistance></A>", 0,
     "9600", 41},
    {"\\D lowered no longer matches letters", "<A><Search>^\\D+$</Search><DODistance>41</DODistance></A>", 0,
     "ADAPTER", kFallback},
    {"a bracket expression is lower-cased", "<A><Search>^[A-Z]+$</Search><DODistance>41</DODistance></A>", 0,
     "ADAPTER", 41},
    {"bytes from 128 up are not lower-cased", "<A><Search>\xC3\xBC</Search><DODistance>41</DODistance></A>", 0,
     "KARTE \xC3\x9C", kFallback},
    {"a search finds the pattern anywhere", "<A><Search>9600</Search><DODistance>41</DODistance></A>", 0,
     "Radeon 9600 XT", 41},
    {"a pattern that does not compile is passed over",
     "<A><Search>adapter (</Search><DODistance>41</DODistance></A>"
     "<B><Search>adapter</Search><DODistance>42</DODistance></B>",
     0, "Adapter", 42},
    {"an empty pattern never matches", "<A><Search></Search><DODistance>41</DODistance></A>", 0, "Adapter",
     kFallback},
    {"an empty description is still searched",
     "<A><Search>x</Search><DODistance>41</DODistance></A>"
     "<B><Search>.*</Search><DODistance>42</DODistance></B>",
     0, "", 42},
    {"profiles of any element name, other children ignored",
     "<Note>a comment</Note><Card><Search>adapter</Search><DODistance>42</DODistance></Card>", 0, "Adapter", 42},
    {"no profiles at all gives the fallback", "", 0x322, "Adapter", kFallback},
    {"nothing matches gives the fallback",
     "<A><Vendor>4318</Vendor><Model>1</Model><Search>other</Search><DODistance>41</DODistance></A>", 0x322,
     "Adapter", kFallback},
};

TEST_F(DetectTest, ChoosesTheProfileOfTheTwoPassesInOrder)
{
    renderer.vendorId = 0x10DE;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        renderer.deviceId = c.deviceId;
        renderer.description = c.description;
        video = kUntouchedVideo;
        EXPECT_TRUE(Detect(c.profiles));
        EXPECT_EQ(video.doDrawDist, c.appliedDistance);
        if (c.appliedDistance == kFallback)
            EXPECT_EQ(video, kFallbackVideo);
        else
            EXPECT_TRUE(video.depth32);  // the profile base under the profile
    }
}

TEST_F(DetectTest, AppliesTheProfileWithItsMemoryElements)
{
    renderer.videoMemoryMiB = 64;
    EXPECT_TRUE(
        Detect("<A><Vendor>4318</Vendor><Model>322</Model><DODistance>41</DODistance>"
               "<Memory size='&lt;64'><VSync/></Memory><Memory size='256'><EyeCandy>1</EyeCandy></Memory></A>"));
    VideoValueSet expected = kProfileBase;
    expected.doDrawDist = 41;
    expected.vsync = true;
    EXPECT_EQ(video, expected);
}

TEST_F(DetectTest, AsksForTheDescriptionOnlyWhenTheIdentityPassFails)
{
    IXmlDocument* document = ProfileList("<A><Vendor>4318</Vendor><Model>322</Model></A>");
    EXPECT_TRUE(detect::DetectSettings(document, &renderer, video));
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{"GetVendorId", "GetDeviceId", "GetVideoMemory"}));

    renderer.calls.clear();
    renderer.deviceId = 0x323;
    EXPECT_TRUE(detect::DetectSettings(document, &renderer, video));
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{"GetVendorId", "GetDeviceId", "GetDescription"}));
}

TEST_F(DetectTest, WithoutAProfilesElementNothingIsAskedOrChanged)
{
    for (const char* xml : {"<Database><Profiles/></Database>", "<profiles/>"}) {
        SCOPED_TRACE(xml);
        IXmlDocument* document = Parse(xml);
        ASSERT_NE(document, nullptr);
        EXPECT_FALSE(detect::DetectSettings(document, &renderer, video));
        EXPECT_EQ(video, kUntouchedVideo);
        EXPECT_TRUE(renderer.calls.empty());
    }
}

// One parsed database serves one adapter after another: nothing of an
// earlier detection carries over.
TEST_F(DetectTest, OneDocumentServesManyDetections)
{
    IXmlDocument* document = ProfileList(
        "<A><Vendor>4318</Vendor><Model>322</Model><DODistance>41</DODistance></A>"
        "<B><Search>radeon</Search><DODistance>42</DODistance></B>");
    const struct {
        std::uint32_t deviceId;
        const char* description;
        std::uint32_t appliedDistance;
    } adapters[] = {{0x322, "", 41}, {1, "Radeon", 42}, {1, "other", kFallback}, {0x322, "Radeon", 41}};
    for (int round = 0; round < 2; ++round)
        for (const auto& a : adapters) {
            SCOPED_TRACE(testing::Message() << a.deviceId << ' ' << a.description);
            renderer.deviceId = a.deviceId;
            renderer.description = a.description;
            video = kUntouchedVideo;
            EXPECT_TRUE(detect::DetectSettings(document, &renderer, video));
            EXPECT_EQ(video.doDrawDist, a.appliedDistance);
        }
}

TEST_F(DetectTest, ASearchErrorLeavesWithTheSettingsUntouched)
{
    // Catastrophic backtracking: Boost.Regex gives up at its complexity limit
    // within milliseconds instead of running for ever.
    renderer.description = std::string(30, 'a') + "b";
    renderer.deviceId = 1;
    EXPECT_THROW(Detect("<A><Search>(a+)+$</Search></A>"), std::runtime_error);
    EXPECT_EQ(video, kUntouchedVideo);
}

}  // namespace
