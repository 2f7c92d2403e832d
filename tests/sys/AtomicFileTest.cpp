#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include <gtest/gtest.h>

#include "platform/sys/AtomicFileWriter.h"
#include "tests/support/TempFolder.h"

// The writer's calls to fsync pass through here (the test is linked with
// --wrap=fsync), so that a disk that fails to keep the bytes can be played.
int g_fsyncError = 0;
extern "C" int __real_fsync(int fd);
extern "C" int __wrap_fsync(int fd)
{
    if (g_fsyncError != 0) {
        errno = g_fsyncError;
        return -1;
    }
    return __real_fsync(fd);
}

namespace {

mode_t ModeOf(const fs::path& path)
{
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

bool Replace(const fs::path& path, std::string_view bytes)
{
    sys::AtomicFileWriter writer;
    return writer.Open(path.c_str()) && writer.Write(bytes.data(), bytes.size()) && writer.Commit();
}

class AtomicFileTest : public ::testing::Test {
protected:
    TempFolder temp;
    fs::path target = temp / "config.ini";
};

TEST_F(AtomicFileTest, ReplacesTheFileAndLeavesNothingElse)
{
    WriteFile(target, "old contents, longer than the new");
    ASSERT_TRUE(Replace(target, "new"));
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_EQ(Entries(temp.path()), std::vector<std::string>{"config.ini"});
}

TEST_F(AtomicFileTest, NothingChangesUntilCommit)
{
    WriteFile(target, "old");
    {
        sys::AtomicFileWriter writer;
        ASSERT_TRUE(writer.Open(target.c_str()));
        ASSERT_TRUE(writer.Write("new", 3));
        EXPECT_EQ(ReadFile(target), "old");
        EXPECT_EQ(Entries(temp.path()).size(), 2u);  // the temporary file beside it
    }                                                // destroyed without Commit
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_EQ(Entries(temp.path()), std::vector<std::string>{"config.ini"});
}

TEST_F(AtomicFileTest, KeepsTheModeOfAnExistingFile)
{
    for (mode_t mode : {0600, 0640, 0664}) {
        WriteFile(target, "old");
        fs::permissions(target, static_cast<fs::perms>(mode));
        ASSERT_TRUE(Replace(target, "new"));
        EXPECT_EQ(ModeOf(target), mode);
    }
}

TEST_F(AtomicFileTest, NewFileGetsTheUsualModeUnderTheUmask)
{
    const mode_t previous = umask(027);
    const bool replaced = Replace(target, "new");
    umask(previous);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(ModeOf(target), 0640u);
}

TEST_F(AtomicFileTest, WritesThroughSymbolicLinks)
{
    fs::create_directories(temp / "real");
    WriteFile(temp / "real/settings.ini", "old");
    fs::create_symlink("real/settings.ini", temp / "hop");
    fs::create_symlink("hop", target);  // a chain: config.ini -> hop -> real/settings.ini
    ASSERT_TRUE(Replace(target, "new"));
    EXPECT_TRUE(fs::is_symlink(target));
    EXPECT_TRUE(fs::is_symlink(temp / "hop"));
    EXPECT_EQ(ReadFile(temp / "real/settings.ini"), "new");
    EXPECT_EQ(Entries(temp / "real"), std::vector<std::string>{"settings.ini"});
}

TEST_F(AtomicFileTest, DanglingLinkCreatesTheFileItNames)
{
    fs::create_directories(temp / "real");
    fs::create_symlink("real/settings.ini", target);
    ASSERT_TRUE(Replace(target, "new"));
    EXPECT_TRUE(fs::is_symlink(target));
    EXPECT_EQ(ReadFile(temp / "real/settings.ini"), "new");

    // ... but not the folder it names.
    fs::create_symlink("missing/settings.ini", temp / "other.ini");
    EXPECT_FALSE(Replace(temp / "other.ini", "new"));
    EXPECT_FALSE(fs::exists(temp / "missing"));
}

TEST_F(AtomicFileTest, LinkLoopIsRefused)
{
    fs::create_symlink("b.ini", temp / "a.ini");
    fs::create_symlink("a.ini", temp / "b.ini");
    EXPECT_FALSE(Replace(temp / "a.ini", "new"));
    EXPECT_EQ(Entries(temp.path()), (std::vector<std::string>{"a.ini", "b.ini"}));
}

// A read-only file means "don't touch", for the superuser as well; so does
// a read-only folder where there is no file to write in place.
TEST_F(AtomicFileTest, RefusesWhatMayNotBeWritten)
{
    WriteFile(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
    sys::AtomicFileWriter writer;
    EXPECT_FALSE(writer.Open(target.c_str()));
    EXPECT_EQ(writer.Error(), EACCES);
    EXPECT_EQ(ReadFile(target), "old");

    fs::permissions(temp.path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(writer.Open((temp / "new.ini").c_str()));
    EXPECT_EQ(writer.Error(), EACCES);
    fs::permissions(temp.path(), fs::perms::owner_all);
    EXPECT_EQ(Entries(temp.path()), std::vector<std::string>{"config.ini"});
}

// A folder the player may not write, holding a file the player may (a
// system-wide install that hands over just this file): written in place,
// keeping the file itself (its inode), its mode and owner.
TEST_F(AtomicFileTest, WritesInPlaceWhereTheFolderTakesNoNewFile)
{
    WriteFile(target, "old contents, longer than the new");
    fs::permissions(target, static_cast<fs::perms>(0640));
    struct stat before {};
    stat(target.c_str(), &before);
    fs::permissions(temp.path(), fs::perms::owner_read | fs::perms::owner_exec);
    {
        sys::AtomicFileWriter writer;
        ASSERT_TRUE(writer.Open(target.c_str())) << writer.Error();
        EXPECT_TRUE(writer.InPlace());
        ASSERT_TRUE(writer.Write("new", 3));
        EXPECT_EQ(ReadFile(target), "old contents, longer than the new");  // not before Commit
        ASSERT_TRUE(writer.Commit()) << writer.Error();
    }
    EXPECT_EQ(ReadFile(target), "new");
    struct stat after {};
    stat(target.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ModeOf(target), 0640u);

    {  // abandoned: the file is not touched at all
        sys::AtomicFileWriter writer;
        ASSERT_TRUE(writer.Open(target.c_str()));
        ASSERT_TRUE(writer.Write("newer", 5));
    }
    EXPECT_EQ(ReadFile(target), "new");
    fs::permissions(temp.path(), fs::perms::owner_all);
    EXPECT_EQ(Entries(temp.path()), std::vector<std::string>{"config.ini"});
}

TEST_F(AtomicFileTest, RefusesWhatIsNoRegularFileOrHasNoFolder)
{
    fs::create_directory(temp / "folder.ini");
    ASSERT_EQ(mkfifo((temp / "fifo.ini").c_str(), 0600), 0);
    const std::pair<fs::path, int> refused[] = {
        {temp / "folder.ini", EISDIR},
        {temp / "fifo.ini", ENOTSUP},
        {temp / "missing/config.ini", ENOENT},
        {"", ENOENT},
    };
    for (const auto& [path, error] : refused) {
        sys::AtomicFileWriter writer;
        EXPECT_FALSE(writer.Open(path.c_str())) << path;
        EXPECT_EQ(writer.Error(), error) << path;
    }
    EXPECT_TRUE(fs::is_directory(temp / "folder.ini"));
    EXPECT_EQ(Entries(temp.path()), (std::vector<std::string>{"fifo.ini", "folder.ini"}));
}

// A write that fails part-way (here: past the process's file size limit, as
// a full disk would) keeps the old file and leaves no temporary behind.
TEST_F(AtomicFileTest, FailedWriteKeepsTheOldFile)
{
    WriteFile(target, "old");
    sys::AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(target.c_str()));

    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const std::string big(8192, 'x');
    const bool written = writer.Write(big.data(), big.size());
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(writer.Error(), EFBIG);
    EXPECT_FALSE(writer.Write("y", 1));  // stays failed
    EXPECT_FALSE(writer.Commit());
    EXPECT_EQ(writer.Error(), EFBIG);
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_EQ(Entries(temp.path()), std::vector<std::string>{"config.ini"});
}

// The disk reports that the bytes did not reach it: no success, and the old
// file stays, in both ways of writing.
TEST_F(AtomicFileTest, AFailedFlushToDiskIsAFailure)
{
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "in place" : "replaced");
        WriteFile(target, "old");
        if (inPlace) fs::permissions(temp.path(), fs::perms::owner_read | fs::perms::owner_exec);
        sys::AtomicFileWriter writer;
        ASSERT_TRUE(writer.Open(target.c_str()));
        ASSERT_TRUE(writer.Write("new", 3));
        g_fsyncError = EIO;
        EXPECT_FALSE(writer.Commit());
        g_fsyncError = 0;
        EXPECT_EQ(writer.Error(), EIO);
        fs::permissions(temp.path(), fs::perms::owner_all);
        if (!inPlace) {
            EXPECT_EQ(ReadFile(target), "old");
        }
        EXPECT_EQ(Entries(temp.path()), std::vector<std::string>{"config.ini"});
    }
}

// Something took the file's place between Open and Commit (here a folder
// with a file in it, which no rename replaces).
TEST_F(AtomicFileTest, AFailedRenameIsAFailureAndLeavesNoTemporaryFile)
{
    WriteFile(target, "old");
    sys::AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(target.c_str()));
    ASSERT_TRUE(writer.Write("new", 3));
    fs::remove(target);
    fs::create_directory(target);
    WriteFile(target / "inside", "x");
    EXPECT_FALSE(writer.Commit());
    EXPECT_NE(writer.Error(), 0);
    EXPECT_EQ(Entries(temp.path()), std::vector<std::string>{"config.ini"});
    EXPECT_EQ(Entries(target), std::vector<std::string>{"inside"});
}

// The superuser saving a player's file must not hand it over to root.
TEST_F(AtomicFileTest, KeepsTheOwnerAndGroupWhenRunAsRoot)
{
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser may give a file away";
    WriteFile(target, "old");
    ASSERT_EQ(chown(target.c_str(), 65534, 65534), 0);
    ASSERT_TRUE(Replace(target, "new"));
    struct stat status {};
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
}

// What saves killed midway left is removed by the next save; whatever is
// not surely such a leftover stays: other names, another user's file, a
// folder, a link, and the file of a save still running (it holds a lock).
TEST_F(AtomicFileTest, ASaveRemovesTheLeftoversOfKilledSaves)
{
    WriteFile(target, "old");
    const std::vector<std::string> leftovers = {".config.ini.Ab3xY9", ".config.ini.000000"};
    const std::vector<std::string> kept = {
        ".config.ini.abc",      // too short
        ".config.ini.abcdefg",  // too long
        ".config.ini.ab-def",   // not a letter or digit
        ".other.ini.Ab3xY9",    // another file's
        "config.ini.Ab3xY9",    // not hidden
        ".config.ini.folder",   // a folder
        ".config.ini.linkto",   // a symbolic link
        ".config.ini.Others",   // another user's (as root only)
        ".config.ini.Runnin",   // locked by a save in progress
    };
    for (const std::string& name : leftovers)
        WriteFile(temp / name, "cut short");
    for (const std::string& name : kept)
        if (name != ".config.ini.folder" && name != ".config.ini.linkto") WriteFile(temp / name, "x");
    fs::create_directory(temp / ".config.ini.folder");
    fs::create_symlink(".config.ini.Ab3xY9", temp / ".config.ini.linkto");
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown((temp / ".config.ini.Others").c_str(), 65534, 65534), 0);
    }
    const int running = open((temp / ".config.ini.Runnin").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(running, 0);
    ASSERT_EQ(flock(running, LOCK_EX), 0);

    ASSERT_TRUE(Replace(target, "new"));
    close(running);

    std::vector<std::string> expected = kept;
    expected.push_back("config.ini");
    if (!root) expected.erase(std::find(expected.begin(), expected.end(), ".config.ini.Others"));
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> left = Entries(temp.path());
    if (!root) left.erase(std::remove(left.begin(), left.end(), ".config.ini.Others"), left.end());
    EXPECT_EQ(left, expected);
}

TEST_F(AtomicFileTest, CommitWithoutOpenFails)
{
    sys::AtomicFileWriter writer;
    EXPECT_FALSE(writer.Write("x", 1));
    EXPECT_FALSE(writer.Commit());
}

}  // namespace
