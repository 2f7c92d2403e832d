#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/GameFolderTest.h"

namespace {

struct ReadCase {
    const char* name;
    const char* file;
    // Applied to a copy of the defaults; an empty lambda therefore states that the file must
    // change nothing.
    std::function<void(Record&)> change;  // what the file changes in the defaults
};

// GoogleTest finds this overload through the argument's type when it prints a parameter; without
// it, a failing case would be shown as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one the fixture already has.
class ReadRuleTest : public GameFolderTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadRuleTest, FileChangesExactlyTheseFields)
{
    WriteConfig(GetParam().file);
    auto config = Construct();
    Record expected = kDefaults;
    GetParam().change(expected);
    EXPECT_EQ(RecordOf(*config), expected);
}

// Each case's name becomes part of a test name, so it must be unique and hold only letters, digits
// or underscores. The width and height count only as a known pair: 1280 alone, or 1024 by 600,
// leaves the default resolution. For SampleRate, 44100 keeps the high rate, other numbers such as
// 48000 turn it off, and text that is no number keeps the default.
INSTANTIATE_TEST_SUITE_P(
    LoadConfig, ReadRuleTest,
    ::testing::Values(
        ReadCase{"Resolution1024x768", "[Video]\nXRes=1024\nYRes=768\n",
                 [](Record& r) { r.video.resolution = 1; }},
        ReadCase{"Resolution1280x1024", "[Video]\nYRes=1024\nXRes=1280\n",
                 [](Record& r) { r.video.resolution = 2; }},
        ReadCase{"ResolutionNotInTable", "[Video]\nXRes=1024\nYRes=600\n", [](Record&) {}},
        ReadCase{"Resolution1600x1200", "[Video]\nXRes=1600\nYRes=1200\n", [](Record&) {}},
        ReadCase{"XResOnly", "[Video]\nXRes=1280\n", [](Record&) {}},
        ReadCase{"NoBumpmappingTrue", "[Video]\nNoBumpmapping=true\n",
                 [](Record& r) { r.video.bumpMapping = false; }},
        ReadCase{"NoBumpmappingZero", "[Video]\nNoBumpmapping=0\n", [](Record&) {}},
        ReadCase{"NoCompressedTextures1", "[Video]\nNoCompressedTextures=1\n",
                 [](Record& r) { r.video.textureCompression = false; }},
        ReadCase{"NoCompressedTextures0", "[Video]\nNoCompressedTextures=0\n", [](Record&) {}},
        ReadCase{"NoCompressedTextures2", "[Video]\nNoCompressedTextures=2\n", [](Record&) {}},
        ReadCase{"DODrawDist0", "[Video]\nDODrawDist=0\n",
                 [](Record& r) {
                     // Distance 0 acts as the off switch and is not kept as a distance: the field
                     // comes out as 20.
                     r.video.detailedObjects = false;
                     r.video.doDrawDist = 20;
                 }},
        ReadCase{"DODrawDist45", "[Video]\nDODrawDist=45\n", [](Record& r) { r.video.doDrawDist = 45; }},
        // Read last: the switch follows the distance wherever the key stands.
        ReadCase{"DODrawDistFirstInSection", "[Video]\nDODrawDist=0\nEyeCandy=1\n",
                 [](Record& r) {
                     r.video.detailedObjects = false;
                     r.video.doDrawDist = 20;
                     r.video.eyeCandy = true;
                 }},
        ReadCase{"SampleRate44100", "[Audio]\nSampleRate=44100\n", [](Record&) {}},
        ReadCase{"SampleRate22050", "[Audio]\nSampleRate=22050\n",
                 [](Record& r) { r.audio.highSampleRate = false; }},
        ReadCase{"SampleRate48000", "[Audio]\nSampleRate=48000\n",
                 [](Record& r) { r.audio.highSampleRate = false; }},
        ReadCase{"SampleRateJunk", "[Audio]\nSampleRate=fast\n", [](Record&) {}},
        ReadCase{"PlainKeys",
                 "[Video]\nDepth32=0\nVSync=1\nRefreshRate=85\nAntialias=2\nTexAnisotropy=4\n"
                 "LightmapQuality=1\nTextureQuality=1\nWaterReflections=0\nEyeCandy=1\n",
                 [](Record& r) { r.video = {0, false, 85, true, 2, 4, true, 30, 1, 1, true, true, false, true}; }},
        ReadCase{"NegativeKeptAsStored", "[Video]\nTextureQuality=-1\nRefreshRate=-1\n",
                 [](Record& r) {
                     // The file's -1 is kept without a range check. This field is unsigned and 32
                     // bits wide, so -1 wraps to 4294967295, while the signed refresh rate below
                     // stays -1.
                     r.video.textureQuality = 4294967295u;
                     r.video.refreshRate = -1;
                 }},
        ReadCase{"AudioKeys",
                 "[Audio]\nEnabled=0\nMasterVolume=0.5\nMusicVolume=0.25\nVoiceVolume=0\n"
                 "SoundsVolume=0.75\n",
                 [](Record& r) { r.audio = {false, true, 0.5f, 0.25f, 0.0f, 0.75f}; }},
        ReadCase{"VideoSectionOnly", "[Video]\nVSync=1\n", [](Record& r) { r.video.vsync = true; }},
        ReadCase{"AudioSectionOnly", "[Audio]\nEnabled=0\n", [](Record& r) { r.audio.enabled = false; }},
        ReadCase{"OtherSectionsOnly", "[Game]\nXRes=1024\nYRes=768\n", [](Record&) {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A record no value set produces, so that every field is seen to travel.
constexpr Record kUnusual{VideoValueSet{.resolution = 2,
                                        .depth32 = false,
                                        .refreshRate = 75,
                                        .vsync = true,
                                        .antialias = 3,
                                        .texAnisotropy = 8,
                                        .detailedObjects = true,
                                        .doDrawDist = 45,
                                        .textureQuality = 1,
                                        .lightmapQuality = 2,
                                        .textureCompression = false,
                                        .bumpMapping = false,
                                        .waterReflections = false,
                                        .eyeCandy = true},
                          AudioValueSet{.enabled = false,
                                        .highSampleRate = false,
                                        .masterVolume = 0.1f,
                                        .musicVolume = 0.2f,
                                        .voiceVolume = 0.3f,
                                        .soundsVolume = 0.7f}};

TEST_F(GameFolderTest, SavedRecordReadsBackTheSame)
{
    auto config = Construct();
    PutRecord(*config, kUnusual);
    config->SaveConfig();
    // The first object is destroyed before the second is built, so the two never hold the file or
    // the modules at the same time.
    config.reset();

    auto reread = Construct();
    EXPECT_EQ(RecordOf(*reread), kUnusual);
    // Comparing records alone would miss a key that is misnamed or inverted in both directions, so
    // the text is checked as well. Resolution 2 must appear as 1280 by 1024, and bumpMapping false
    // as NoBumpmapping=1, since that key states the opposite of its field.
    const std::string text = ReadFile(ConfigFile());
    for (const char* line : {"XRes=1280", "YRes=1024", "NoBumpmapping=1", "NoCompressedTextures=1",
                             "DODrawDist=45", "SampleRate=22050", "MasterVolume=0.1"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

// The whole file SaveConfig writes for two records, byte for byte: the
// sections and keys in their order, the inverted flags, the folded distance,
// a -1 kept as the file's signed number, the sample rate and the floats.
TEST_F(GameFolderTest, SavedFileIsExactlyTheKnownText)
{
    Record unusual = kUnusual;
    unusual.video.detailedObjects = false;
    unusual.video.antialias = 0xFFFFFFFF;
    unusual.audio.soundsVolume = 0.04f;
    const std::pair<Record, const char*> cases[] = {
        {kDefaults,
         "[Video]\nXRes=800\nYRes=600\nDepth32=1\nVSync=0\nRefreshRate=0\nAntialias=0\nTexAnisotropy=0\n"
         "LightmapQuality=0\nTextureQuality=0\nNoBumpmapping=0\nNoCompressedTextures=0\nDODrawDist=30\n"
         "WaterReflections=1\nEyeCandy=0\n\n[Audio]\nEnabled=1\nSampleRate=44100\nMasterVolume=1\n"
         "MusicVolume=1\nVoiceVolume=1\nSoundsVolume=1\n"},
        {unusual,
         "[Video]\nXRes=1280\nYRes=1024\nDepth32=0\nVSync=1\nRefreshRate=75\nAntialias=-1\nTexAnisotropy=8\n"
         "LightmapQuality=2\nTextureQuality=1\nNoBumpmapping=1\nNoCompressedTextures=1\nDODrawDist=0\n"
         "WaterReflections=0\nEyeCandy=1\n\n[Audio]\nEnabled=0\nSampleRate=22050\nMasterVolume=0.1\n"
         "MusicVolume=0.2\nVoiceVolume=0.3\nSoundsVolume=0.04\n"},
    };
    for (const auto& [record, text] : cases) {
        auto config = Construct();
        PutRecord(*config, record);
        ASSERT_EQ(config->SaveConfig(), 0);
        EXPECT_EQ(ReadFile(ConfigFile()), text);
        fs::remove(ConfigFile());
    }
}

// Detailed objects off, or at distance 0, are one thing in the file:
// distance 0, which reads back as off at distance 20.
TEST_F(GameFolderTest, DetailedObjectsFoldIntoTheDistance)
{
    // In the first pair the distance 35 is lost on saving, because the switch is off; in the
    // second the switch is on, but distance 0 overrules it.
    const std::pair<bool, std::uint32_t> folded[] = {{false, 35}, {true, 0}};
    for (auto [detailed, distance] : folded) {
        SCOPED_TRACE(std::to_string(detailed) + "/" + std::to_string(distance));
        // Both passes use the same folder, so the second one starts from the file the first one
        // saved. Setting both fields before SaveConfig keeps that from affecting the result.
        auto config = Construct();
        config->m_bDetailedObjects = detailed;
        config->m_nDODrawDist = distance;
        config->SaveConfig();
        config.reset();
        EXPECT_NE(ReadFile(ConfigFile()).find("DODrawDist=0"), std::string::npos);

        auto reread = Construct();
        EXPECT_FALSE(reread->m_bDetailedObjects);
        EXPECT_EQ(reread->m_nDODrawDist, 20u);
    }
}

// The document written is the one read: what the player put in the file
// besides our keys stays, and our keys change in place.
TEST_F(GameFolderTest, SaveKeepsTheRestOfTheFile)
{
    const std::string original =
        "; tuned by hand\r\n[Video]\r\nXRes=1024\r\nYRes=768\r\nGamma=1.2\r\n\r\n"
        "[Network]\r\nPort=7777\r\n";
    WriteConfig(original);
    auto config = Construct();
    // Resolution 0 is 800 by 600, so both size keys have to change from the values in the file.
    config->m_nResolution = 0;
    config->SaveConfig();
    const std::string text = ReadFile(ConfigFile());
    // The first string spans several lines on purpose: a key rewritten anywhere but in its old
    // place, or a line ending changed from CRLF, would break the match. The file had no audio
    // section, so finding one shows that saving adds it.
    for (const char* kept : {"; tuned by hand\r\n[Video]\r\nXRes=800\r\nYRes=600\r\nGamma=1.2\r\n",
                             "[Network]\r\nPort=7777\r\n", "[Audio]"})
        EXPECT_NE(text.find(kept), std::string::npos) << kept << "\nin\n" << text;
}

// LoadConfig asks the document for the sections and keys in the order of
// the settings file's table, each with its typed read, "DODrawDist" last in
// its section.
TEST_F(GameFolderTest, LoadsTheKeysInTheTablesOrderWithTheDistanceLast)
{
    WriteConfig("[Video]\nXRes=1024\n[Audio]\nEnabled=0\n");
    auto config = Construct();
    EXPECT_EQ(Factory().iniReads,
              (std::vector<std::string>{
                  "FindSection Video",        "GetInt XRes",           "GetInt YRes",
                  "GetBool Depth32",          "GetBool VSync",         "GetInt RefreshRate",
                  "GetInt Antialias",         "GetInt TexAnisotropy",  "GetInt LightmapQuality",
                  "GetInt TextureQuality",    "GetBool NoBumpmapping", "GetUInt NoCompressedTextures",
                  "GetBool WaterReflections", "GetBool EyeCandy",      "GetInt DODrawDist",
                  "FindSection Audio",        "GetBool Enabled",       "GetInt SampleRate",
                  "GetFloat MasterVolume",    "GetFloat MusicVolume",  "GetFloat VoiceVolume",
                  "GetFloat SoundsVolume"}));
}

// The "Video" keys as SaveConfig writes them: each field's key where the
// table of video fields places it, the screen mode's height after its width,
// the key that holds two fields once.
TEST_F(GameFolderTest, SavesTheVideoKeysInTheOrderOfTheTableOfFields)
{
    std::vector<std::pair<int, std::string>> placed;
    ForEachVideoField([&](const auto& field) { placed.emplace_back(field.keyOrder, field.key); });
    // Pairs sort by keyOrder and then by key, which puts two fields with the same order and key
    // side by side. The duplicate check below compares neighbours only and relies on this.
    std::ranges::sort(placed);
    std::vector<std::string> expected;
    for (const auto& [order, key] : placed) {
        if (!expected.empty() && expected.back() == key) continue;
        expected.push_back(key);
        // The height has no entry of its own in the table, because one resolution field is written
        // as two keys.
        if (key == "XRes") expected.push_back("YRes");
    }

    auto config = Construct();
    ASSERT_EQ(config->SaveConfig(), 0);
    const std::string text = ReadFile(ConfigFile());
    std::vector<std::string> written;
    const std::size_t video = text.find("[Video]\n");
    // The test must stop here if the section is missing: npos plus 8 would wrap round to 7, and
    // the loop would read from an unrelated place.
    ASSERT_NE(video, std::string::npos);
    // The section header with its newline is 8 characters long, so the scan starts at the first
    // key. It ends at a blank line, at the next section or at the end of the text, and takes from
    // each line the part before the equals sign.
    for (std::size_t line = video + 8; line < text.size() && text[line] != '[' && text[line] != '\n';
         line = text.find('\n', line) + 1)
        written.push_back(text.substr(line, text.find('=', line) - line));
    EXPECT_EQ(written, expected);
}

}  // namespace
