// config.ini as players and accidents leave it.
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <random>

#include "tests/hostile/Hostile.h"

namespace {

constexpr std::uint32_t kMinusOne = 0xFFFFFFFFu;

// Every key the program reads, with the same value text.
std::string EveryKey(const std::string& value) {
    std::string text = "[Video]\n";
    for (const char* key : {"XRes", "YRes", "Depth32", "VSync", "RefreshRate", "Antialias",
                            "TexAnisotropy", "LightmapQuality", "TextureQuality", "NoBumpmapping",
                            "NoCompressedTextures", "DODrawDist", "WaterReflections", "EyeCandy"})
        text += std::string(key) + "=" + value + "\n";
    text += "[Audio]\n";
    for (const char* key : {"Enabled", "SampleRate", "MasterVolume", "MusicVolume", "VoiceVolume",
                            "SoundsVolume"})
        text += std::string(key) + "=" + value + "\n";
    return text;
}

Record WithVolumes(Record record, float volume) {
    record.audio.masterVolume = record.audio.musicVolume = volume;
    record.audio.voiceVolume = record.audio.soundsVolume = volume;
    return record;
}

// -1 in every key: numbers are taken as stored (the unsigned fields as
// 4294967295, which every limit treats as too large), the flags and
// NoCompressedTextures refuse it and keep their defaults, and the screen size
// matches no mode.
Record MinusOneRecord() {
    Record r = WithVolumes(kDefaults, -1.0f);
    r.video.refreshRate = -1;
    r.video.antialias = r.video.texAnisotropy = kMinusOne;
    r.video.lightmapQuality = r.video.textureQuality = kMinusOne;
    r.video.detailedObjects = true;
    r.video.doDrawDist = kMinusOne;
    r.audio.highSampleRate = false;
    return r;
}

struct TextCase {
    const char* name;
    std::string text;
    Record expected;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class HostileConfigText : public HostileTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(HostileConfigText, StartsWithTheDefinedRecordAndSavesIt) {
    WriteProfiles(ProfileList(kMatchingProfile));
    WriteConfig(GetParam().text);
    ExpectStartAndSaveRoundTrip(GetParam().expected);
}

// Bytes 1 to 255 at random, a settings file in no sense: read as a document of
// unknown lines, so every field keeps its default.
std::string BinaryBytes() {
    std::mt19937 random(8);
    std::string bytes(64 * 1024, '\0');
    for (char& byte : bytes) byte = static_cast<char>(1 + random() % 255);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileConfigText,
    ::testing::Values(
        // NaN, infinities and 1e40 are no number of any type: all absent.
        TextCase{"NaN", EveryKey("nan"), kDefaults},
        TextCase{"Infinity", EveryKey("-inf"), kDefaults},
        TextCase{"BeyondFloat", EveryKey("1e40"), kDefaults},
        TextCase{"MinusOne", EveryKey("-1"), MinusOneRecord()},
        // Beyond 32 bits for the integers; a valid float for the volumes.
        TextCase{"BeyondInt", EveryKey("99999999999"), WithVolumes(kDefaults, 99999999999.0f)},
        TextCase{"BinaryBytes", BinaryBytes(), kDefaults},
        // A stray NUL is a byte of its line; a file of NULs is no 8-bit text
        // and counts as missing, so detection decides.
        TextCase{"StrayNulByte", std::string("[Video]\nXRes=1024\nYRes=768\n\0\n", 29),
                 [] {
                     Record r = kDefaults;
                     r.video.resolution = 1;
                     return r;
                 }()},
        TextCase{"OnlyNulBytes", std::string(4096, '\0'), DetectedRecord()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostileTest, BinaryBytesAreKeptWhenSaving) {
    const std::string bytes = BinaryBytes();
    WriteConfig(bytes);
    Construct()->SaveConfig();
    EXPECT_EQ(ReadFile(ConfigFile()).substr(0, bytes.size()), bytes);
}

// Files that cannot be read as a settings file lead to detection; each
// then meets the save in its own way.
TEST_F(HostileTest, A200MegabyteFileIsNotReadAndIsReplacedOnSave) {
    WriteProfiles(ProfileList(kMatchingProfile));
    {
        const int fd = open(ConfigFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, off_t{200} << 20), 0);  // sparse: costs no disk
        close(fd);
    }
    ExpectStartAndSaveRoundTrip(DetectedRecord());
    EXPECT_LT(fs::file_size(ConfigFile()), 4096u);
}

TEST_F(HostileTest, AFolderNamedConfigIniStaysAFolder) {
    WriteProfiles(ProfileList(kMatchingProfile));
    fs::create_directory(ConfigFile());
    auto config = Construct();
    EXPECT_EQ(RecordOf(*config), DetectedRecord());
    config->SaveConfig();
    EXPECT_TRUE(fs::is_directory(ConfigFile()));
    EXPECT_EQ(Entries(DataFolder()), (std::vector<std::string>{"config.ini", "profiles.xml"}));
}

TEST_F(HostileTest, AFifoNamedConfigIniNeitherBlocksNorIsReplaced) {
    WriteProfiles(ProfileList(kMatchingProfile));
    ASSERT_EQ(mkfifo(ConfigFile().c_str(), 0644), 0);
    auto config = Construct();  // no writer ever comes: this must not wait
    EXPECT_EQ(RecordOf(*config), DetectedRecord());
    config->SaveConfig();
    EXPECT_TRUE(fs::is_fifo(ConfigFile()));
    EXPECT_EQ(Entries(DataFolder()), (std::vector<std::string>{"config.ini", "profiles.xml"}));
}

// The superuser reads through permission bits, so as root the start runs in
// a child process that has given up its rights.
TEST_F(HostileTest, AnUnreadableFileLeadsToDetectionAndIsLeftAlone) {
    WriteProfiles(ProfileList(kMatchingProfile));
    const std::string text = "[Video]\nXRes=1024\nYRes=768\n";
    WriteConfig(text);
    fs::permissions(ConfigFile(), fs::perms::none);
    if (geteuid() != 0) {
        auto config = Construct();
        EXPECT_EQ(RecordOf(*config), DetectedRecord());
        config->SaveConfig();
    } else {
        fs::permissions(temp.path(), static_cast<fs::perms>(0755));
        fs::permissions(DataFolder(), static_cast<fs::perms>(0777));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(77);
            CConfigData config;
            if (!(RecordOf(config) == DetectedRecord())) _exit(1);
            config.SaveConfig();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot give up root's rights here";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the record was not the detected one";
    }
    fs::permissions(ConfigFile(), fs::perms::owner_read);
    EXPECT_EQ(ReadFile(ConfigFile()), text);
    EXPECT_EQ(Entries(DataFolder()), (std::vector<std::string>{"config.ini", "profiles.xml"}));
}

}  // namespace
