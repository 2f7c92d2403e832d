// Saving when things go wrong: in every case config.ini is afterwards either
// the old file byte for byte or the complete new one. Only a process killed
// in the middle of a save may leave a temporary file beside it (named
// ".config.ini.saving-" and twelve letters or digits), which a later save
// removes once it is old.
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <random>
#include <utility>
#include <thread>

#include "tests/hostile/Hostile.h"

namespace {

bool IsTemporaryName(const std::string& name)
{
    constexpr std::string_view prefix = ".config.ini.saving-";
    return name.size() == prefix.size() + 12 && name.starts_with(prefix) &&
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

// A 64 KiB tmpfs over `folder` for as long as the object lives, where the
// test may mount one (as root, with CAP_SYS_ADMIN).
class SmallDisk {
public:
    explicit SmallDisk(fs::path folder)
        : m_folder(std::move(folder)), m_bMounted(mount("tmpfs", m_folder.c_str(), "tmpfs", 0, "size=64k") == 0)
    {
    }
    ~SmallDisk()
    {
        if (m_bMounted) umount2(m_folder.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool Mounted() const { return m_bMounted; }

private:
    fs::path m_folder;
    bool m_bMounted;
};

constexpr const char* kNoSmallDisk =
    "cannot mount a 64 KB tmpfs over the data folder (needs root and CAP_SYS_ADMIN); the full-disk case is not "
    "run";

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
        // Nothing but config.ini and what killed saves left under their own
        // names (a temporary file has a name only for the moment before its
        // rename).
        leftovers = TemporaryFiles(DataFolder()).size();
        ASSERT_EQ(Entries(DataFolder()).size(), 1 + leftovers) << "trial " << trial;
    }
    RecordProperty("temporary_files_left_by_killed_saves", static_cast<int>(leftovers));

    // The next save is not disturbed by what the killed ones left, and
    // removes it once it is old.
    for (const std::string& name : TemporaryFiles(DataFolder()))
        MakeADayOld(DataFolder() / name);
    EXPECT_EQ(SavedWith(2), second);
    EXPECT_EQ(TemporaryFiles(DataFolder()).size(), 0u);
}

// The disk fills up in the middle of writing the new file: the old one stays,
// and so does the room it had.
TEST_F(SaveFaultTest, DiskFillingUpDuringTheSaveKeepsTheOldFile)
{
    const std::string before = LargeSettingsFile(700);  // about 40 KB
    SmallDisk disk(DataFolder());
    if (!disk.Mounted()) GTEST_SKIP() << kNoSmallDisk;
    WriteConfig(before);

    auto config = Construct();
    config->m_nResolution = 2;
    EXPECT_EQ(config->SaveConfig(), ENOSPC);  // the second copy does not fit beside the first
    EXPECT_EQ(ReadFile(ConfigFile()), before);
    EXPECT_EQ(Entries(DataFolder()), std::vector<std::string>{"config.ini"});
}

// Fills the file system that holds `file` to the last byte.
void FillUp(const fs::path& file)
{
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'x');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    while (write(fd, "x", 1) > 0) {
    }
    close(fd);
}

// The same when the file is written in place (here: its folder takes no new
// file): room for the new text is reserved before the first old byte is
// overwritten, so a full disk fails the save with the file untouched rather
// than cut off in the middle of a line.
TEST_F(SaveFaultTest, DiskFullWhileWritingInPlaceKeepsTheOldFile)
{
    // Just short of a page of the tmpfs, which the new keys overflow.
    std::string before = "; notes kept by the player\n[Video]\nXRes=1024\nYRes=768\n[Audio]\nMasterVolume=0.5\n";
    before.insert(0, "; " + std::string(4090 - before.size() - 3, '-') + "\n");
    SmallDisk disk(DataFolder());
    if (!disk.Mounted()) GTEST_SKIP() << kNoSmallDisk;
    WriteConfig(before);
    auto config = Construct();
    FillUp(DataFolder() / "filler");
    fs::permissions(DataFolder(), static_cast<fs::perms>(0555));  // in place it is

    EXPECT_EQ(config->SaveConfig(), ENOSPC);
    EXPECT_EQ(ReadFile(ConfigFile()), before);

    // With room again, the same save goes through.
    fs::permissions(DataFolder(), static_cast<fs::perms>(0755));
    fs::remove(DataFolder() / "filler");
    fs::permissions(DataFolder(), static_cast<fs::perms>(0555));
    EXPECT_EQ(config->SaveConfig(), 0);
    fs::permissions(DataFolder(), static_cast<fs::perms>(0755));
    const std::string after = ReadFile(ConfigFile());
    EXPECT_TRUE(after.starts_with(before.substr(0, 4000))) << after;
    EXPECT_NE(after.find("SoundsVolume="), std::string::npos) << after;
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
