// Saving when things go wrong: in every case config.ini is afterwards either
// the old file byte for byte or the complete new one. Only a process killed
// in the middle of a save may leave a temporary file beside it (named
// ".config.ini." and six letters), which the next save removes.
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <random>
#include <thread>

#include "tests/hostile/Hostile.h"

namespace {

bool IsTemporaryName(const std::string& name)
{
    constexpr std::string_view prefix = ".config.ini.";
    return name.size() == prefix.size() + 6 && name.starts_with(prefix) &&
           std::all_of(name.begin() + prefix.size(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

std::vector<std::string> TemporaryFiles(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const std::string& name : Entries(folder))
        if (IsTemporaryName(name)) names.push_back(name);
    return names;
}

// A player's file grown large with notes, so that a save takes a while.
std::string LargeSettingsFile(std::size_t lines)
{
    std::string text = "; notes kept by the player\n";
    for (std::size_t i = 0; i < lines; ++i)
        text += "; " + std::to_string(i) + " the quick brown fox jumps over the lazy dog\n";
    return text + "[Video]\nXRes=1024\nYRes=768\n[Audio]\nMasterVolume=0.5\n";
}

class SaveFaultTest : public HostileTest {
protected:
    // The file as a save of the record with `resolution` writes it.
    std::string SavedWith(std::int32_t resolution)
    {
        auto config = Construct();
        config->m_nResolution = resolution;
        config->SaveConfig();
        return ReadFile(ConfigFile());
    }
};

// A child saves two records in turn, again and again; it is killed at a
// random moment. What remains must be one of the two complete files.
TEST_F(SaveFaultTest, KilledWhileSavingLeavesTheOldOrTheNewFile)
{
    WriteConfig(LargeSettingsFile(40'000));  // about 2 MB
    const std::string first = SavedWith(0);
    const std::string second = SavedWith(2);
    ASSERT_NE(first, second);

    std::mt19937 random(20250101);
    std::size_t leftovers = 0;
    for (int trial = 0; trial < 100; ++trial) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            CConfigData config;
            if (write(ready[1], "r", 1) != 1) _exit(1);
            for (std::int32_t resolution = 0;; resolution = 2 - resolution) {
                config.m_nResolution = resolution;
                config.SaveConfig();
            }
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);  // the child has started
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20'000));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string now = ReadFile(ConfigFile());
        ASSERT_TRUE(now == first || now == second) << "trial " << trial << ": " << now.size() << " bytes";
        // At most the killed save's own temporary file: each save removes
        // what the saves before it left.
        const std::size_t temporaries = TemporaryFiles(DataFolder()).size();
        ASSERT_LE(temporaries, 1u) << "trial " << trial;
        leftovers = temporaries;
        ASSERT_EQ(Entries(DataFolder()).size(), 1 + leftovers);  // and config.ini
    }
    RecordProperty("temporary_files_left_by_killed_saves", static_cast<int>(leftovers));

    // The next save is not disturbed by what the killed ones left, and
    // removes it.
    EXPECT_EQ(SavedWith(2), second);
    EXPECT_EQ(TemporaryFiles(DataFolder()).size(), 0u);
}

// The disk fills up in the middle of writing the new file: the old one stays,
// and so does the room it had.
TEST_F(SaveFaultTest, DiskFillingUpDuringTheSaveKeepsTheOldFile)
{
    const std::string before = LargeSettingsFile(700);  // about 40 KB
    if (mount("tmpfs", DataFolder().c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a 64 KB tmpfs over the data folder (needs root and "
                        "CAP_SYS_ADMIN); the full-disk case is not run";
    struct Unmount {
        fs::path path;
        ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
    } unmount{DataFolder()};
    WriteConfig(before);

    auto config = Construct();
    config->m_nResolution = 2;
    EXPECT_EQ(config->SaveConfig(), ENOSPC);  // the second copy does not fit beside the first
    EXPECT_EQ(ReadFile(ConfigFile()), before);
    EXPECT_EQ(Entries(DataFolder()), std::vector<std::string>{"config.ini"});
}

// A settings file that is a symbolic link: the file it leads to is replaced
// when it may be written, and else nothing changes; the link stays a link.
TEST_F(SaveFaultTest, SymbolicLinksThatCannotBeSavedThroughChangeNothing)
{
    const std::string text = "[Video]\nXRes=1024\nYRes=768\n";
    fs::create_directories(temp / "elsewhere");
    WriteFile(temp / "elsewhere/readonly.ini", text);
    fs::permissions(temp / "elsewhere/readonly.ini", fs::perms::owner_read);

    struct LinkCase {
        const char* target;
        bool readable;  // the start reads the settings through it
    };
    for (const LinkCase& link :
         {LinkCase{"../elsewhere/readonly.ini", true}, LinkCase{"../missing/config.ini", false},
          LinkCase{"config.ini", false}}) {  // a loop
        SCOPED_TRACE(link.target);
        fs::remove(ConfigFile());
        fs::create_symlink(link.target, ConfigFile());
        auto config = Construct();
        EXPECT_EQ(config->m_nResolution, link.readable ? 1 : 0);
        config->m_nResolution = 2;
        EXPECT_NE(config->SaveConfig(), 0);
        EXPECT_EQ(fs::read_symlink(ConfigFile()), link.target);
        EXPECT_EQ(Entries(DataFolder()), std::vector<std::string>{"config.ini"});
    }
    EXPECT_EQ(ReadFile(temp / "elsewhere/readonly.ini"), text);
    EXPECT_FALSE(fs::exists(temp / "missing"));
}

}  // namespace
