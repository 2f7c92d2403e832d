#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

#include "platform/sys/AtomicFile.h"
#include "tests/support/TempFolder.h"

namespace {

mode_t ModeOf(const fs::path& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

bool Replace(const fs::path& path, std::string_view bytes) {
    sys::AtomicFileWriter writer;
    return writer.Open(path.c_str()) && writer.Write(bytes.data(), bytes.size()) &&
           writer.Commit();
}

class AtomicFileTest : public ::testing::Test {
protected:
    TempFolder temp;
    fs::path target = temp / "config.ini";
};

TEST_F(AtomicFileTest, ReplacesTheFileAndLeavesNothingElse) {
    WriteFile(target, "old contents, longer than the new");
    ASSERT_TRUE(Replace(target, "new"));
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_EQ(Entries(temp.path()), std::vector<std::string>{"config.ini"});
}

TEST_F(AtomicFileTest, NothingChangesUntilCommit) {
    WriteFile(target, "old");
    {
        sys::AtomicFileWriter writer;
        ASSERT_TRUE(writer.Open(target.c_str()));
        ASSERT_TRUE(writer.Write("new", 3));
        EXPECT_EQ(ReadFile(target), "old");
        EXPECT_EQ(Entries(temp.path()).size(), 2u);  // the temporary file beside it
    }  // destroyed without Commit
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_EQ(Entries(temp.path()), std::vector<std::string>{"config.ini"});
}

TEST_F(AtomicFileTest, KeepsTheModeOfAnExistingFile) {
    for (mode_t mode : {0600, 0640, 0664}) {
        WriteFile(target, "old");
        fs::permissions(target, static_cast<fs::perms>(mode));
        ASSERT_TRUE(Replace(target, "new"));
        EXPECT_EQ(ModeOf(target), mode);
    }
}

TEST_F(AtomicFileTest, NewFileGetsTheUsualModeUnderTheUmask) {
    const mode_t previous = umask(027);
    const bool replaced = Replace(target, "new");
    umask(previous);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(ModeOf(target), 0640u);
}

TEST_F(AtomicFileTest, WritesThroughSymbolicLinks) {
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

TEST_F(AtomicFileTest, DanglingLinkCreatesTheFileItNames) {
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

TEST_F(AtomicFileTest, LinkLoopIsRefused) {
    fs::create_symlink("b.ini", temp / "a.ini");
    fs::create_symlink("a.ini", temp / "b.ini");
    EXPECT_FALSE(Replace(temp / "a.ini", "new"));
    EXPECT_EQ(Entries(temp.path()), (std::vector<std::string>{"a.ini", "b.ini"}));
}

// A read-only file or folder means "don't touch", for the superuser as well.
TEST_F(AtomicFileTest, RefusesWhatMayNotBeWritten) {
    WriteFile(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_FALSE(Replace(target, "new"));
    EXPECT_EQ(ReadFile(target), "old");

    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(temp.path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(Replace(target, "new"));
    EXPECT_FALSE(Replace(temp / "new.ini", "new"));
    fs::permissions(temp.path(), fs::perms::owner_all);
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_EQ(Entries(temp.path()), std::vector<std::string>{"config.ini"});
}

TEST_F(AtomicFileTest, RefusesWhatIsNoRegularFileOrHasNoFolder) {
    fs::create_directory(temp / "folder.ini");
    ASSERT_EQ(mkfifo((temp / "fifo.ini").c_str(), 0600), 0);
    EXPECT_FALSE(Replace(temp / "folder.ini", "new"));
    EXPECT_FALSE(Replace(temp / "fifo.ini", "new"));
    EXPECT_FALSE(Replace(temp / "missing/config.ini", "new"));
    EXPECT_FALSE(Replace("", "new"));
    EXPECT_TRUE(fs::is_directory(temp / "folder.ini"));
    EXPECT_EQ(Entries(temp.path()), (std::vector<std::string>{"fifo.ini", "folder.ini"}));
}

// A write that fails part-way (here: past the process's file size limit, as
// a full disk would) keeps the old file and leaves no temporary behind.
TEST_F(AtomicFileTest, FailedWriteKeepsTheOldFile) {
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
    EXPECT_FALSE(writer.Write("y", 1));  // stays failed
    EXPECT_FALSE(writer.Commit());
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_EQ(Entries(temp.path()), std::vector<std::string>{"config.ini"});
}

TEST_F(AtomicFileTest, CommitWithoutOpenFails) {
    sys::AtomicFileWriter writer;
    EXPECT_FALSE(writer.Write("x", 1));
    EXPECT_FALSE(writer.Commit());
}

}  // namespace
