// Matching the installed adapter to a profile: the identity pass, the
// description pass, the fallback, and the ways out that change nothing.
#include <cstdint>
#include <filesystem>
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
        WriteProfileList(c.profiles);
        SetUntouchedRecord();
        EXPECT_TRUE(config->DetectSettings());
        EXPECT_EQ(config->m_nDODrawDist, c.appliedDistance);
        if (c.appliedDistance == kFallback)
            EXPECT_EQ(VideoOf(*config), kFallbackVideo);
        else
            EXPECT_TRUE(config->m_bDepth32);  // the profile base under the profile
        ExpectAudioUntouched();
        EXPECT_EQ(factory.liveDocuments, 0);
    }
}

TEST_F(DetectTest, AppliesTheProfileWithItsMemoryElements)
{
    renderer.videoMemoryMiB = 64;
    WriteProfileList(
        "<A><Vendor>4318</Vendor><Model>322</Model><DODistance>41</DODistance>"
        "<Memory size='&lt;64'><VSync/></Memory><Memory size='256'><EyeCandy>1</EyeCandy></Memory></A>");
    EXPECT_TRUE(config->DetectSettings());
    VideoValueSet expected = kProfileBase;
    expected.doDrawDist = 41;
    expected.vsync = true;
    EXPECT_EQ(VideoOf(*config), expected);
}

TEST_F(DetectTest, AsksForTheDescriptionOnlyWhenTheIdentityPassFails)
{
    WriteProfileList("<A><Vendor>4318</Vendor><Model>322</Model></A>");
    EXPECT_TRUE(config->DetectSettings());
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{"GetVendorId", "GetDeviceId", "GetVideoMemory"}));

    renderer.calls.clear();
    renderer.deviceId = 0x323;
    EXPECT_TRUE(config->DetectSettings());
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{"GetVendorId", "GetDeviceId", "GetDescription"}));
}

TEST_F(DetectTest, EarlyExitsReturnFalseAndChangeNothing)
{
    const struct {
        const char* name;
        const char* text;  // nullptr: no file
    } cases[] = {
        {"no database", nullptr},
        {"empty file", ""},
        {"no XML document", "<Profiles><A></Profiles>"},
        {"no Profiles element at the top", "<Database><Profiles/></Database>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(game / "data" / "profiles.xml");
        if (c.text) WriteProfiles(c.text);
        SetUntouchedRecord();
        renderer.calls.clear();
        EXPECT_FALSE(config->DetectSettings());
        ExpectRecordUntouched();
        EXPECT_TRUE(renderer.calls.empty());
        EXPECT_EQ(factory.liveDocuments, 0);
    }
}

TEST_F(DetectTest, ALargeDatabaseIsStillRead)
{
    // A database grown to 100 MB (here mostly a comment) is within the limit
    // on what is read.
    WriteProfileList("<!--" + std::string(100'000'000, 'x') +
                     "--><A><Search>adapter</Search><DODistance>41</DODistance></A>");
    EXPECT_TRUE(config->DetectSettings());
    EXPECT_EQ(config->m_nDODrawDist, 41u);
}

TEST_F(DetectTest, ADatabaseThatIsAFolderReadsAsMissing)
{
    std::filesystem::create_directory(game / "data" / "profiles.xml");
    SetUntouchedRecord();
    EXPECT_FALSE(config->DetectSettings());
    ExpectRecordUntouched();
}

TEST_F(DetectTest, ASearchErrorLeavesWithTheDocumentReleasedAndTheRecordUntouched)
{
    // Catastrophic backtracking: Boost.Regex gives up at its complexity limit
    // within milliseconds instead of running for ever.
    renderer.description = std::string(30, 'a') + "b";
    renderer.deviceId = 1;
    WriteProfileList("<A><Search>(a+)+$</Search></A>");
    SetUntouchedRecord();
    EXPECT_THROW(config->DetectSettings(), std::runtime_error);
    ExpectRecordUntouched();
    EXPECT_EQ(factory.documentsMade, 1);
    EXPECT_EQ(factory.liveDocuments, 0);
}

// A renderer call that fails leaves detection at once. What the profile had
// put into the record by then stays there, the number whose limit was being
// asked for as it was read, above the limit; before a profile was chosen the
// record is untouched. The document is given back either way.
TEST_F(DetectTest, ARendererErrorLeavesWhatTheProfileAppliedBeforeIt)
{
    // Taken by its ids for the device 0x322; nothing matches 0x323.
    const std::string profile =
        "<A><Vendor>4318</Vendor><Model>322</Model><VSync/><Antialiasing>9</Antialiasing>"
        "<DODistance>41</DODistance><TexAnisotropy>12</TexAnisotropy>"
        "<Memory size='128'><Resolution>1</Resolution><EyeCandy>1</EyeCandy></Memory></A>";
    // Its "Memory" element asks for the anisotropy limit.
    const std::string memoryAsks =
        "<A><Vendor>4318</Vendor><Model>322</Model><VSync/><DODistance>41</DODistance>"
        "<Memory size='128'><Resolution>1</Resolution><TexAnisotropy>20</TexAnisotropy></Memory></A>";
    const auto base = [](auto change) {
        VideoValueSet video = kProfileBase;
        change(video);
        return video;
    };
    const struct {
        const char* failingCall;
        const std::string& profiles;
        std::uint32_t deviceId;
        VideoValueSet expected;
    } cases[] = {
        {"GetVendorId", profile, 0x322, kUntouchedVideo},
        {"GetDescription", profile, 0x323, kUntouchedVideo},
        {"GetMaxAntialias(32)", profile, 0x322, base([](VideoValueSet& v) {
             v.vsync = true;
             v.antialias = 9;
         })},
        {"GetMaxAnisotropy", profile, 0x322, base([](VideoValueSet& v) {
             v.vsync = true;
             v.antialias = 4;
             v.doDrawDist = 41;
             v.texAnisotropy = 12;
         })},
        {"GetVideoMemory", profile, 0x322, base([](VideoValueSet& v) {
             v.vsync = true;
             v.antialias = 4;
             v.doDrawDist = 41;
             v.texAnisotropy = 8;
         })},
        {"GetMaxAnisotropy", memoryAsks, 0x322, base([](VideoValueSet& v) {
             v.vsync = true;
             v.doDrawDist = 41;
             v.resolution = 1;
             v.texAnisotropy = 20;
         })},
    };
    renderer.maxAntialias32 = 4;
    renderer.maxAnisotropy = 8;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failingCall);
        renderer.failingCall = c.failingCall;
        renderer.deviceId = c.deviceId;
        WriteProfileList(c.profiles);
        SetUntouchedRecord();
        EXPECT_THROW(config->DetectSettings(), std::runtime_error);
        EXPECT_EQ(VideoOf(*config), c.expected);
        ExpectAudioUntouched();
        EXPECT_EQ(factory.liveDocuments, 0);
    }
}

}  // namespace
