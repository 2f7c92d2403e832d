// config.ini as players and accidents leave it.
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <functional>
#include <optional>
#include <random>

#include "libs/base/FileRead.h"
#include "settings/KeptUnread.h"
#include "tests/hostile/Hostile.h"
#include "tests/support/FileRights.h"

namespace {

constexpr std::uint32_t kMinusOne = 0xFFFFFFFFu;

// Every key the program reads, with the same value text.
std::string EveryKey(const std::string& value)
{
    std::string text = "[Video]\n";
    for (const char* key :
         {"XRes", "YRes", "Depth32", "VSync", "RefreshRate", "Antialias", "TexAnisotropy", "LightmapQuality",
          "TextureQuality", "NoBumpmapping", "NoCompressedTextures", "DODrawDist", "WaterReflections", "EyeCandy"})
        text += std::string(key) + "=" + value + "\n";
    text += "[Audio]\n";
    for (const char* key : {"Enabled", "SampleRate", "MasterVolume", "MusicVolume", "VoiceVolume", "SoundsVolume"})
        text += std::string(key) + "=" + value + "\n";
    return text;
}

Record WithVolumes(Record record, float volume)
{
    record.audio.masterVolume = record.audio.musicVolume = volume;
    record.audio.voiceVolume = record.audio.soundsVolume = volume;
    return record;
}

// -1 in every key: numbers are taken as stored (the unsigned fields as
// 4294967295, which every limit treats as too large), the flags and
// NoCompressedTextures refuse it and keep their defaults, and the screen size
// matches no mode.
Record MinusOneRecord()
{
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

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class HostileConfigText : public HostileTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(HostileConfigText, StartsWithTheDefinedRecordAndSavesIt)
{
    WriteProfiles(ProfileList(kMatchingProfile));
    WriteConfig(GetParam().text);
    ExpectStartAndSaveRoundTrip(GetParam().expected);
}

// Bytes 1 to 255 at random, a settings file in no sense: read as a document of
// unknown lines, so every field keeps its default.
std::string BinaryBytes()
{
    std::mt19937 random(8);
    std::string bytes(64 * 1024, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(1 + random() % 255);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileConfigText,
    ::testing::Values(
        // NaN, infinities and 1e40 are no number of any type: all absent.
        TextCase{"NaN", EveryKey("nan"), kDefaults}, TextCase{"Infinity", EveryKey("-inf"), kDefaults},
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

TEST_F(HostileTest, BinaryBytesAreKeptWhenSaving)
{
    const std::string bytes = BinaryBytes();
    WriteConfig(bytes);
    Construct()->SaveConfig();
    EXPECT_EQ(ReadFile(ConfigFile()).substr(0, bytes.size()), bytes);
}

// A big file with the player's own section is still a settings file: read
// whole, and saved with every line of it.
TEST_F(HostileTest, A20MegabyteFileIsReadAndKeptWhole)
{
    std::string text = "[Player notes]\n";
    while (text.size() < (std::size_t{20} << 20))
        text += "note" + std::to_string(text.size()) + "=the quick brown fox jumps over the lazy dog\n";
    text += "[Video]\nXRes=1024\nYRes=768\n";
    WriteConfig(text);
    auto config = Construct();
    EXPECT_EQ(config->m_nResolution, 1);
    config->m_nResolution = 2;
    ASSERT_EQ(config->SaveConfig(), 0);
    const std::string saved = ReadFile(ConfigFile());
    EXPECT_TRUE(saved.starts_with(text.substr(0, text.size() - 20))) << saved.size();
    EXPECT_NE(saved.find("XRes=1280\nYRes=1024\n"), std::string::npos);
}

// Files refused unread, for their size or their kind, lead to detection, and
// OK never replaces them: the save answers why instead (that the file was
// kept unread, not that the new text would not fit), for as long as they are
// there.
TEST_F(HostileTest, FilesRefusedUnreadAreNeverReplaced)
{
    WriteProfiles(ProfileList(kMatchingProfile));
    struct Case {
        const char* name;
        void (*make)(const fs::path&);
        int error;
    };
    const Case cases[] = {
        {"over the size limit",
         [](const fs::path& p) {
             WriteFile(p, "[Video]\nXRes=1024\nYRes=768\n");
             fs::resize_file(p, kMaxDataFileBytes + 1);  // sparse: costs no disk
         },
         kErrorKeptTooLarge},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, EISDIR},
        // No writer ever comes to the FIFO: the start must not wait for one.
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, base::kErrorIsFifo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(ConfigFile());
        c.make(ConfigFile());
        const fs::file_status before = fs::status(ConfigFile());
        auto config = Construct();
        EXPECT_EQ(RecordOf(*config), DetectedRecord());
        EXPECT_EQ(config->SaveConfig(), c.error);
        EXPECT_EQ(fs::status(ConfigFile()).type(), before.type());
        EXPECT_EQ(Entries(DataFolder()), (std::vector<std::string>{"config.ini", "profiles.xml"}));
        if (c.error == kErrorKeptTooLarge) {
            EXPECT_EQ(fs::file_size(ConfigFile()), kMaxDataFileBytes + 1);
            EXPECT_TRUE(ReadFile(ConfigFile()).starts_with("[Video]\nXRes=1024\n"));
        }
        // Once the player has moved it away, the same save (a Retry) writes
        // a new file in its place.
        fs::rename(ConfigFile(), DataFolder() / "moved-away");
        EXPECT_EQ(config->SaveConfig(), 0);
        EXPECT_TRUE(fs::is_regular_file(ConfigFile()));
        fs::remove_all(DataFolder() / "moved-away");
    }
}

// Runs `body` as a player who is not root, with no rights beyond a user's:
// in a child process that gives up root's, as a user id no one has here,
// when the test runs as root. Answers what `body` answered, or nothing when
// the rights could not be given up.
std::optional<bool> AsPlayer(const std::function<bool()>& body, const std::vector<fs::path>& giveToPlayer)
{
    if (geteuid() != 0) return body();
    const uid_t player = UnusedUserId();
    for (const fs::path& path : giveToPlayer)
        if (lchown(path.c_str(), player, player) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(player) != 0 || setuid(player) != 0) _exit(77);
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 77)
        return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

// config.ini names, through a link, a file that could not be read at the
// start: a FIFO, or a file the player may write but not read. The player
// deletes that file before OK. The link still stands, so the place is not
// free: OK is refused with the reason, and nothing is made where the link
// points. A file that could not be read is never overwritten either: it may
// hold anything of the player's. The save says it was kept unread, not that
// the player may not write it (the player may).
TEST_F(HostileTest, AFileThatCouldNotBeReadIsNotReplaced)
{
    WriteProfiles(ProfileList(kMatchingProfile));
    const fs::path target = DataFolder() / "shared.ini";
    struct Case {
        const char* name;
        std::function<void()> make;
        int error;
    };
    const Case cases[] = {
        {"FIFO", [&] { ASSERT_EQ(mkfifo(target.c_str(), 0644), 0); }, base::kErrorIsFifo},
        {"no read rights",
         [&] {
             WriteFile(target, "[Video]\nXRes=1024\nYRes=768\n");
             fs::permissions(target, fs::perms::owner_write);
         },
         kErrorKeptUnreadable},
    };
    fs::permissions(temp.path(), static_cast<fs::perms>(0755));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(target);
        fs::remove(ConfigFile());
        c.make();
        fs::create_symlink("shared.ini", ConfigFile());
        const std::optional<bool> refused = AsPlayer(
            [&] {
                CConfigData config;
                fs::permissions(target, fs::perms::owner_all);
                const std::string before = fs::is_regular_file(target) ? ReadFile(target) : "";
                // Written over in place of the link's file, while it stands:
                const bool kept =
                    config.SaveConfig() == c.error && (!fs::is_regular_file(target) || ReadFile(target) == before);
                fs::remove(target);
                return kept && config.SaveConfig() == c.error && !fs::exists(fs::symlink_status(target));
            },
            {DataFolder(), target, ConfigFile()});
        if (!refused) GTEST_SKIP() << "cannot give up root's rights here";
        EXPECT_TRUE(*refused);
        EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
        EXPECT_TRUE(fs::is_symlink(ConfigFile()));
    }
}

// The superuser reads through permission bits, so as root the start runs in
// a child process that has given up its rights.
TEST_F(HostileTest, AnUnreadableFileLeadsToDetectionAndIsLeftAlone)
{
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
