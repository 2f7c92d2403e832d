// The configuration data object's detection steps: profiles.xml read whole
// and parsed anew, detection run on the record's video settings, which are
// stored back; the audio settings never touched, the document always given
// back. (Matching and applying profiles: tests/detect.)
#include <cstdint>
#include <stdexcept>
#include <string>

#include "tests/support/GameFolderTest.h"

namespace {

// Audio values no value set holds, with kUntouchedVideo.
constexpr Record kUntouched{kUntouchedVideo,
                            {.enabled = false,
                             .highSampleRate = false,
                             .masterVolume = 0.5f,
                             .musicVolume = 0.5f,
                             .voiceVolume = 0.25f,
                             .soundsVolume = 0.25f}};

class ConfigDetectTest : public GameFolderTest {
protected:
    void SetUp() override
    {
        GameFolderTest::SetUp();
        config = Construct();
        PutRecord(*config, kUntouched);
        renderer.calls.clear();
    }

    void WriteProfileList(const std::string& body)
    {
        WriteFile(DataFolder() / "profiles.xml", "<?xml version=\"1.0\"?>\n<Profiles>" + body + "</Profiles>\n");
    }
    // The record with only its video settings changed.
    static Record WithVideo(const VideoValueSet& video) { return {video, kUntouched.audio}; }

    std::unique_ptr<CConfigData> config;
};

TEST_F(ConfigDetectTest, StoresTheProfileOrTheFallbackIntoTheVideoSettings)
{
    VideoValueSet profile = kProfileBase;
    profile.doDrawDist = 41;
    const struct {
        const char* name;
        const char* profiles;
        VideoValueSet video;
    } cases[] = {
        {"a profile", "<A><Vendor>4318</Vendor><Model>322</Model><DODistance>41</DODistance></A>", profile},
        {"the fallback", "<A><Vendor>4318</Vendor><Model>1</Model></A>", kFallbackVideo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteProfileList(c.profiles);
        PutRecord(*config, kUntouched);
        EXPECT_TRUE(config->DetectSettings());
        EXPECT_EQ(RecordOf(*config), WithVideo(c.video));
    }
    EXPECT_EQ(Factory().xmlDocumentsMade, 2);
    EXPECT_EQ(Factory().xmlDocumentsLive, 0);
}

TEST_F(ConfigDetectTest, EarlyExitsReturnFalseAndChangeNothing)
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
        fs::remove(DataFolder() / "profiles.xml");
        if (c.text) WriteFile(DataFolder() / "profiles.xml", c.text);
        renderer.calls.clear();
        EXPECT_FALSE(config->DetectSettings());
        EXPECT_EQ(RecordOf(*config), kUntouched);
        EXPECT_TRUE(renderer.calls.empty());
        EXPECT_EQ(Factory().xmlDocumentsLive, 0);
    }
}

TEST_F(ConfigDetectTest, ALargeDatabaseIsStillRead)
{
    // A database grown to 100 MB (here mostly a comment) is within the limit
    // on what is read.
    WriteProfileList("<!--" + std::string(100'000'000, 'x') +
                     "--><A><Search>adapter</Search><DODistance>41</DODistance></A>");
    EXPECT_TRUE(config->DetectSettings());
    EXPECT_EQ(config->m_nDODrawDist, 41u);
}

TEST_F(ConfigDetectTest, ADatabaseThatIsAFolderReadsAsMissing)
{
    fs::create_directory(DataFolder() / "profiles.xml");
    EXPECT_FALSE(config->DetectSettings());
    EXPECT_EQ(RecordOf(*config), kUntouched);
}

TEST_F(ConfigDetectTest, ASearchErrorLeavesWithTheDocumentReleasedAndTheRecordUntouched)
{
    // Catastrophic backtracking: Boost.Regex gives up at its complexity limit
    // within milliseconds instead of running for ever.
    renderer.description = std::string(30, 'a') + "b";
    renderer.deviceId = 1;
    WriteProfileList("<A><Search>(a+)+$</Search></A>");
    EXPECT_THROW(config->DetectSettings(), std::runtime_error);
    EXPECT_EQ(RecordOf(*config), kUntouched);
    EXPECT_EQ(Factory().xmlDocumentsMade, 1);
    EXPECT_EQ(Factory().xmlDocumentsLive, 0);
}

// A renderer call that fails leaves detection at once. What the profile had
// put into the record by then stays there, the number whose limit was being
// asked for as it was read, above the limit; before a profile was chosen the
// record is untouched. The document is given back either way.
TEST_F(ConfigDetectTest, ARendererErrorLeavesWhatTheProfileAppliedBeforeIt)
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
        PutRecord(*config, kUntouched);
        EXPECT_THROW(config->DetectSettings(), std::runtime_error);
        EXPECT_EQ(RecordOf(*config), WithVideo(c.expected));
        EXPECT_EQ(Factory().xmlDocumentsLive, 0);
    }
}

// The two profile steps on the record: the profile base under the profile,
// the audio settings untouched.
TEST_F(ConfigDetectTest, ApplyProfileAndItsSettingsWorkOnTheRecord)
{
    const std::string text =
        "<Profiles><P><VSync/><Memory size='128'><DODistance>10</DODistance></Memory></P></Profiles>";
    IXmlDocument* document = config->m_pFactory->ParseXml(text.data(), static_cast<std::uint32_t>(text.size()), 0);
    ASSERT_NE(document, nullptr);
    const XmlNode profile = document->GetChild(document->FindChild(document->GetRoot(), "Profiles"), 0);

    config->ApplyProfile(document, profile);
    VideoValueSet expected = kProfileBase;
    expected.vsync = true;
    expected.doDrawDist = 10;
    EXPECT_EQ(RecordOf(*config), WithVideo(expected));

    PutRecord(*config, kUntouched);
    config->ApplyProfileSettings(document, profile);
    expected = kUntouchedVideo;
    expected.vsync = true;
    EXPECT_EQ(RecordOf(*config), WithVideo(expected));
    document->Release();
}

}  // namespace
