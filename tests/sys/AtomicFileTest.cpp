#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdarg>
#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "platform/sys/AtomicFileWriter.h"
#include "libs/base/FileRead.h"
#include "tests/support/FileRights.h"
#include "tests/support/TempFolder.h"

// The writer's calls to these pass through here (the test is linked with
// --wrap), so that a disk that fails to keep the bytes, a file system that
// makes no unnamed files or reserves no room, a folder that refuses the
// rename and a second save in the middle of a rename or of a write in place
// can be played.
int g_fsyncError = 0;
// What the watched file held whenever a folder was flushed to disk.
std::filesystem::path g_watched;
std::vector<std::string> g_textAtFolderSync;
// Runs once, when a file (not a folder) is next flushed to disk.
std::function<void()> g_onFileSync;
extern "C" int __real_fsync(int fd);
extern "C" int __wrap_fsync(int fd)
{
    if (g_fsyncError != 0) {
        errno = g_fsyncError;
        return -1;
    }
    struct stat status {};
    if (!g_watched.empty() && fstat(fd, &status) == 0 && S_ISDIR(status.st_mode))
        g_textAtFolderSync.push_back(ReadFile(g_watched));
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        if (auto hook = std::exchange(g_onFileSync, nullptr)) hook();
    }
    return __real_fsync(fd);
}

bool g_noUnnamedFiles = false;
extern "C" int __real_open(const char* path, int flags, ...);
extern "C" int __wrap_open(const char* path, int flags, ...)
{
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    if (g_noUnnamedFiles && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return __real_open(path, flags, mode);
}

int g_fallocateError = 0;
extern "C" int __real_fallocate(int fd, int mode, off_t offset, off_t length);
extern "C" int __wrap_fallocate(int fd, int mode, off_t offset, off_t length)
{
    if (g_fallocateError != 0) {
        errno = g_fallocateError;
        return -1;
    }
    return __real_fallocate(fd, mode, offset, length);
}

int g_renameError = 0;
// Runs once, with the temporary file's name, just before the rename.
std::function<void(const char*)> g_beforeRename;
extern "C" int __real_rename(const char* from, const char* to);
extern "C" int __wrap_rename(const char* from, const char* to)
{
    if (g_renameError != 0) {
        errno = g_renameError;
        return -1;
    }
    if (auto hook = std::exchange(g_beforeRename, nullptr)) hook(from);
    return __real_rename(from, to);
}

// Runs once whenever a save waits (for another save of the same file).
std::function<void()> g_onPause;
extern "C" int __real_nanosleep(const timespec* duration, timespec* left);
extern "C" int __wrap_nanosleep(const timespec* duration, timespec* left)
{
    if (auto hook = std::exchange(g_onPause, nullptr)) hook();
    return __real_nanosleep(duration, left);
}

namespace {

mode_t ModeOf(const fs::path& path)
{
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

// Holds `path` locked as another program does while it has the file open
// (LOCK_EX: a save; LOCK_SH: a reader) until the descriptor answered is
// closed; -1 when it could not.
int HoldLocked(const fs::path& path, int lock)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0 && flock(fd, lock) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool Replace(const fs::path& path, std::string_view bytes)
{
    sys::AtomicFileWriter writer;
    return writer.Open(path.c_str()) && writer.Write(bytes.data(), bytes.size()) && writer.Commit();
}

class AtomicFileTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        g_fsyncError = 0;
        g_watched.clear();
        g_noUnnamedFiles = false;
        g_fallocateError = 0;
        g_renameError = 0;
        g_beforeRename = nullptr;
        g_onPause = nullptr;
        g_onFileSync = nullptr;
    }

    // The settings file with `text` and a second name, so that it is written
    // in place.
    void WriteHardLinked(std::string_view text)
    {
        fs::remove(temp / "second-name.ini");
        WriteFile(target, text);
        fs::create_hard_link(target, temp / "second-name.ini");
    }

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
    }  // destroyed without Commit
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

// A group's shared game folder: under umask 002 the group may write the new
// file too.
TEST_F(AtomicFileTest, NewFileGetsTheUsualModeUnderTheUmask)
{
    for (const auto& [mask, mode] : {std::pair<mode_t, mode_t>{027, 0640}, {002, 0664}, {022, 0644}}) {
        fs::remove(target);
        const mode_t previous = umask(mask);
        const bool replaced = Replace(target, "new");
        umask(previous);
        ASSERT_TRUE(replaced);
        EXPECT_EQ(ModeOf(target), mode) << std::oct << "umask " << mask;
    }
}

// A setgid file of the player's own group (a shared folder's convention)
// is replaced, and the new file keeps the mode, setgid bit and all.
TEST_F(AtomicFileTest, ASetgidFileOfOnesOwnGroupKeepsItsMode)
{
    WriteFile(target, "old");
    ASSERT_EQ(chown(target.c_str(), geteuid(), getegid()), 0);
    ASSERT_EQ(chmod(target.c_str(), 02664), 0);
    ASSERT_EQ(ModeOf(target), 02664u);
    const struct stat before = StatusOf(target);
    ASSERT_TRUE(Replace(target, "new"));
    EXPECT_NE(StatusOf(target).st_ino, before.st_ino);  // replaced, not written in place
    EXPECT_EQ(ModeOf(target), 02664u);
    EXPECT_EQ(StatusOf(target).st_gid, before.st_gid);
    EXPECT_EQ(ReadFile(target), "new");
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
        {temp / "fifo.ini", base::kErrorIsFifo},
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

// The replacement carries everything that makes the file the player's: its
// owner and group (the superuser saving a player's file must not hand it to
// root), its mode, its ACL and its extended attributes. A folder's default
// ACL, which a plain new file would inherit, is not added to a file that had
// none.
TEST_F(AtomicFileTest, TheReplacementCarriesOwnerGroupModeAclAndAttributes)
{
    const bool root = geteuid() == 0;
    const std::string other = std::to_string(UnusedUserId());
    WriteFile(target, "old");
    fs::permissions(target, static_cast<fs::perms>(0640));
    if (!SetAcl(target, ("u::rw-,u:" + other + ":rw-,g::r--,m::rw-,o::---").c_str()) ||
        !SetAttribute(target, "user.note", "mine"))
        GTEST_SKIP() << "the file system takes no ACL or extended attributes";
    if (root) {
        ASSERT_EQ(chown(target.c_str(), UnusedUserId(), UnusedGroupId()), 0);
    }
    const struct stat before = StatusOf(target);
    const std::string acl = AttributeOf(target, "system.posix_acl_access");

    ASSERT_TRUE(Replace(target, "new"));
    const struct stat after = StatusOf(target);
    EXPECT_NE(after.st_ino, before.st_ino);  // replaced, not written in place
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(AttributeOf(target, "system.posix_acl_access"), acl);
    EXPECT_EQ(AclOf(target), "user::rw-\nuser:" + other + ":rw-\ngroup::r--\nmask::rw-\nother::---\n");
    EXPECT_EQ(AttributeOf(target, "user.note"), "mine");

    fs::remove(target);
    WriteFile(target, "old");
    fs::permissions(target, static_cast<fs::perms>(0600));
    ASSERT_TRUE(SetAcl(temp.path(), ("u::rwx,u:" + other + ":rwx,g::r-x,m::rwx,o::r-x").c_str(), true));
    const struct stat withoutAcl = StatusOf(target);
    ASSERT_TRUE(Replace(target, "new"));
    EXPECT_NE(StatusOf(target).st_ino, withoutAcl.st_ino);  // a new file, stripped of the inherited ACL
    EXPECT_EQ(AclOf(target), "");
    EXPECT_EQ(ModeOf(target), 0600u);
}

struct InPlaceCase {
    const char* name;
    std::function<void(const fs::path& target)> prepare;
};

void PrintTo(const InPlaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class InPlace : public AtomicFileTest, public ::testing::WithParamInterface<InPlaceCase> {};

// Where replacing the file would take something from it, the file itself
// takes the new text: every name of a hard-linked file sees it, and a
// folder that refuses the rename (a sticky one, for a file of another user)
// gets what a plain write would make.
TEST_P(InPlace, TheFileItselfTakesTheNewText)
{
    WriteFile(target, "old contents, longer than the new");
    const struct stat before = StatusOf(target);
    GetParam().prepare(target);
    ASSERT_TRUE(Replace(target, "new"));
    EXPECT_EQ(StatusOf(target).st_ino, before.st_ino);
    EXPECT_EQ(ReadFile(target), "new");
    for (const std::string& name : Entries(temp.path()))
        EXPECT_EQ(ReadFile(temp / name), "new") << name;
}

INSTANTIATE_TEST_SUITE_P(AtomicFileTest, InPlace,
                         ::testing::Values(InPlaceCase{"HardLinked",
                                                       [](const fs::path& target) {
                                                           fs::create_hard_link(
                                                               target, target.parent_path() / "second-name.ini");
                                                       }},
                                           InPlaceCase{"RenameRefused",
                                                       [](const fs::path&) { g_renameError = EPERM; }}),
                         [](const auto& info) { return std::string(info.param.name); });

// What a save in place told while it waited for the lock.
struct WaitLog : sys::LockWaitListener {
    WaitLog() : previous(sys::SetLockWaitListener(this)) {}
    ~WaitLog() override { sys::SetLockWaitListener(previous); }
    void Waiting(std::chrono::milliseconds waited, std::chrono::milliseconds limit) override
    {
        this->waited.push_back(waited);
        this->limit = limit;
    }
    sys::LockWaitListener* previous;
    std::vector<std::chrono::milliseconds> waited;
    std::chrono::milliseconds limit{0};
};

// A save in place waits while another program holds the file locked: a
// save of its own (the lock every save takes) or a reader (a backup tool,
// the game), so that no reader meets the text half-written. It writes its
// whole text once the other lets go, and tells its listener while it waits.
// One that waited all the time it may gives up, the file as the other left it.
TEST_F(AtomicFileTest, InPlaceASaveWaitsWhileAnotherProgramHoldsTheFile)
{
    for (const auto& [holder, lock] : {std::pair{"another save", LOCK_EX}, std::pair{"a reader", LOCK_SH}}) {
        SCOPED_TRACE(holder);
        WriteHardLinked("the other program's text, longer than ours");
        const int other = HoldLocked(target, lock);
        ASSERT_GE(other, 0);

        WaitLog log;
        sys::AtomicFileWriter writer;
        ASSERT_TRUE(writer.Open(target.c_str()));
        ASSERT_TRUE(writer.Write("ours", 4));
        std::string whileWaiting;
        g_onPause = [&] {
            whileWaiting = ReadFile(target);
            close(other);  // ... and is done
        };
        ASSERT_TRUE(writer.Commit()) << writer.Error();
        EXPECT_EQ(whileWaiting, "the other program's text, longer than ours");
        EXPECT_EQ(ReadFile(target), "ours");
        EXPECT_EQ(ReadFile(temp / "second-name.ini"), "ours");
        ASSERT_FALSE(log.waited.empty());
        EXPECT_EQ(log.limit, std::chrono::seconds(5));

        const int stuck = HoldLocked(target, lock);  // one that never lets go
        ASSERT_GE(stuck, 0);
        log.waited.clear();
        ASSERT_TRUE(writer.Open(target.c_str()));
        ASSERT_TRUE(writer.Write("again", 5));
        EXPECT_FALSE(writer.Commit());
        EXPECT_EQ(writer.Error(), sys::kErrorLocked);
        EXPECT_EQ(ReadFile(target), "ours");
        close(stuck);
        // Told all along, the time waited rising to the limit.
        ASSERT_GE(log.waited.size(), 2u);
        EXPECT_TRUE(std::is_sorted(log.waited.begin(), log.waited.end()));
        EXPECT_GE(log.waited.back(), std::chrono::seconds(4));
    }
}

// Two saves in place of one file (two programs, each with a name of a
// hard-linked config.ini, pressing OK at once) never write at the same time:
// the second, started while the first is writing, waits for it and, as the
// first here never ends while it waits, gives up with the first one's text
// whole.
TEST_F(AtomicFileTest, InPlaceTwoSavesNeverWriteTogether)
{
    WriteHardLinked("old");
    sys::AtomicFileWriter first;
    ASSERT_TRUE(first.Open(target.c_str()));
    ASSERT_TRUE(first.InPlace());
    ASSERT_TRUE(first.Write("first", 5));
    bool secondSaved = true;
    int secondError = 0;
    g_onFileSync = [&] {  // the first has written and not yet let go
        sys::AtomicFileWriter second;
        secondSaved =
            second.Open((temp / "second-name.ini").c_str()) && second.Write("second", 6) && second.Commit();
        secondError = second.Error();
    };
    ASSERT_TRUE(first.Commit()) << first.Error();
    EXPECT_FALSE(secondSaved);
    EXPECT_EQ(secondError, sys::kErrorLocked);
    EXPECT_EQ(ReadFile(target), "first");
}

// Another tool replaces the settings file by a rename, or removes it, while
// a save in place waits for the lock: the text goes to the file the path
// names once the wait is over, never into the old one, which only its other
// name still shows. The new file stays as the other tool made it.
TEST_F(AtomicFileTest, InPlaceTheTextGoesWhereThePathLeadsOnceTheWaitIsOver)
{
    struct Case {
        const char* name;
        bool replaced;  // else removed
    };
    for (const Case& c : {Case{"replaced by a rename", true}, Case{"removed", false}}) {
        SCOPED_TRACE(c.name);
        WriteHardLinked("old");
        const int other = HoldLocked(target, LOCK_SH);
        ASSERT_GE(other, 0);

        sys::AtomicFileWriter writer;
        ASSERT_TRUE(writer.Open(target.c_str()));
        ASSERT_TRUE(writer.InPlace());
        ASSERT_TRUE(writer.Write("ours", 4));
        g_onPause = [&] {
            if (c.replaced) {
                WriteFile(temp / "tool.tmp", "the other tool's");
                fs::permissions(temp / "tool.tmp", static_cast<fs::perms>(0604));
                fs::rename(temp / "tool.tmp", target);
            } else {
                fs::remove(target);
            }
            close(other);
        };
        ASSERT_TRUE(writer.Commit()) << writer.Error();
        EXPECT_EQ(ReadFile(target), "ours");
        EXPECT_EQ(ReadFile(temp / "second-name.ini"), "old");
        if (c.replaced) {
            EXPECT_EQ(ModeOf(target), 0604u);
        }
        EXPECT_EQ(Entries(temp.path()), (std::vector<std::string>{"config.ini", "second-name.ini"}));
    }
}

// A tool that replaces the file each time the save starts on it anew is not
// raced for ever: after a few tries the save gives up, and the file is the
// one that tool left.
TEST_F(AtomicFileTest, InPlaceAFileReplacedAgainAndAgainFailsTheSave)
{
    // Each of the tool's files has a second name, so that each is written in
    // place and waited for, and each is locked until the next one replaces it.
    int replacements = 0;
    int held = -1;
    auto replace = [&] {
        const fs::path made = temp / ("tool-" + std::to_string(replacements++) + ".ini");
        WriteFile(made, "the other tool's " + std::to_string(replacements));
        fs::create_hard_link(made, temp / "tool.tmp");
        const int lock = HoldLocked(made, LOCK_SH);
        fs::rename(temp / "tool.tmp", target);
        if (held >= 0) close(held);
        held = lock;
    };
    replace();
    sys::AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(target.c_str()));
    ASSERT_TRUE(writer.InPlace());
    ASSERT_TRUE(writer.Write("ours", 4));
    std::function<void()> again = [&] {
        replace();
        g_onPause = again;
    };
    g_onPause = again;
    EXPECT_FALSE(writer.Commit());
    g_onPause = nullptr;
    close(held);
    EXPECT_EQ(writer.Error(), sys::kErrorReplaced);
    EXPECT_EQ(ReadFile(target), "the other tool's " + std::to_string(replacements));
    for (const std::string& name : Entries(temp.path()))
        EXPECT_NE(ReadFile(temp / name), "ours") << name;
}

// The same race when the file is replaced, between Open and Commit: the new
// text takes the place of what the path names at Commit, as that file asks
// (every name of a hard-linked one sees it, a link stays a link), with that
// file's mode, not the one Open found.
TEST_F(AtomicFileTest, TheTextGoesWhereThePathLeadsAtCommit)
{
    struct Case {
        const char* name;
        std::function<void()> replace;
        fs::path file;  // where the text must be
    };
    const Case cases[] = {
        {"a file with two names",
         [&] {
             WriteFile(temp / "tool.tmp", "the other tool's");
             fs::permissions(temp / "tool.tmp", static_cast<fs::perms>(0604));
             fs::create_hard_link(temp / "tool.tmp", temp / "tool-second-name.ini");
             fs::rename(temp / "tool.tmp", target);
         },
         temp / "tool-second-name.ini"},
        {"a link",
         [&] {
             fs::create_directories(temp / "elsewhere");
             WriteFile(temp / "elsewhere/settings.ini", "the other tool's");
             fs::permissions(temp / "elsewhere/settings.ini", static_cast<fs::perms>(0604));
             fs::remove(target);
             fs::create_symlink("elsewhere/settings.ini", target);
         },
         temp / "elsewhere/settings.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(target, "old");
        fs::permissions(target, static_cast<fs::perms>(0600));
        sys::AtomicFileWriter writer;
        ASSERT_TRUE(writer.Open(target.c_str()));
        ASSERT_FALSE(writer.InPlace());
        ASSERT_TRUE(writer.Write("ours", 4));
        c.replace();
        ASSERT_TRUE(writer.Commit()) << writer.Error();
        EXPECT_EQ(ReadFile(target), "ours");
        EXPECT_EQ(ReadFile(c.file), "ours");
        EXPECT_EQ(ModeOf(c.file), 0604u);
        fs::remove(target);
    }
}

// Writing in place never cuts the file short for want of room: the new
// length is reserved before the first old byte is overwritten. Where the file
// system cannot reserve, the part beyond the old end goes first (here it
// meets the process's file size limit, as it would a full disk) and is cut
// off again.
TEST_F(AtomicFileTest, InPlaceAFullDiskFailsBeforeAByteIsOverwritten)
{
    const std::string old(3000, 'o');
    const std::string longer(6000, 'n');
    struct Case {
        const char* name;
        int fallocateError;
        rlim_t sizeLimit;  // 0: none
        int error;         // 0: saved
    };
    const Case cases[] = {
        {"no room to reserve", ENOSPC, 0, ENOSPC},
        {"cannot reserve, the tail does not fit", EOPNOTSUPP, 4096, EFBIG},
        {"cannot reserve, the tail fits", EOPNOTSUPP, 0, 0},
    };
    auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(target, old);
        fs::create_hard_link(target, temp / "second-name.ini");  // written in place
        sys::AtomicFileWriter writer;
        ASSERT_TRUE(writer.Open(target.c_str()));
        ASSERT_TRUE(writer.InPlace());
        ASSERT_TRUE(writer.Write(longer.data(), longer.size()));

        rlimit previous{};
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limit = previous;
        if (c.sizeLimit != 0) limit.rlim_cur = c.sizeLimit;
        setrlimit(RLIMIT_FSIZE, &limit);
        g_fallocateError = c.fallocateError;
        const bool committed = writer.Commit();
        g_fallocateError = 0;
        setrlimit(RLIMIT_FSIZE, &previous);

        EXPECT_EQ(committed, c.error == 0);
        EXPECT_EQ(writer.Error(), c.error);
        EXPECT_EQ(ReadFile(target), c.error == 0 ? longer : old);
        fs::remove(temp / "second-name.ini");
    }
    std::signal(SIGXFSZ, previousHandler);
}

// The rename is on disk before the save counts as done: the folder is
// flushed after it, or a power cut could bring the old settings back.
TEST_F(AtomicFileTest, TheFolderIsFlushedAfterTheRename)
{
    WriteFile(target, "old");
    g_watched = target;
    g_textAtFolderSync.clear();
    ASSERT_TRUE(Replace(target, "new"));
    EXPECT_EQ(g_textAtFolderSync, std::vector<std::string>{"new"});
}

// What saves killed midway left is removed by a later save, but only what
// can be nothing else: the writer's own name, old, of this user, with no
// other name and not locked by a save in progress. Everything else stays,
// above all the player's own files and those of other tools (rsync names
// its temporary files ".config.ini." and six letters).
TEST_F(AtomicFileTest, ASaveRemovesOnlyWhatCanBeNothingButALeftover)
{
    WriteFile(target, "old");
    const std::string ours = ".config.ini.saving-";
    const std::vector<std::string> leftovers = {ours + "Ab3xY9Qr2LmZ", ours + "000000000000"};
    const std::vector<std::string> kept = {
        ".config.ini.backup",              // the player's own
        ".config.ini.old123",              // the player's own
        ".config.ini.Ab3xY9",              // rsync's
        ours + "Ab3xY9",                   // too short
        ours + "Ab3xY9Qr2LmZ0",            // too long
        ours + "Ab3xY9Qr2-mZ",             // not a letter or digit
        ".other.ini.saving-Ab3xY9Qr2LmZ",  // another file's
        ours.substr(1) + "Ab3xY9Qr2LmZ",   // not hidden
        ours + "folder000000",             // a folder
        ours + "linkto000000",             // a symbolic link
        ours + "linked000000",             // with another name
        ours + "Others000000",             // another user's (as root only)
        ours + "Runnin000000",             // locked by a save in progress
        ours + "Recent000000",             // made a moment ago, perhaps not locked yet
    };
    for (const std::string& name : leftovers)
        WriteFile(temp / name, "cut short");
    for (const std::string& name : kept)
        if (name != ours + "folder000000" && name != ours + "linkto000000") WriteFile(temp / name, "x");
    fs::create_directory(temp / (ours + "folder000000"));
    fs::create_symlink(leftovers[0], temp / (ours + "linkto000000"));
    fs::create_directories(temp / "elsewhere");
    fs::create_hard_link(temp / (ours + "linked000000"), temp / "elsewhere/linked");
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown((temp / (ours + "Others000000")).c_str(), UnusedUserId(), UnusedGroupId()), 0);
    }
    for (const std::string& name : Entries(temp.path()))
        if (name != ours + "Recent000000") MakeADayOld(temp / name);
    const int running = open((temp / (ours + "Runnin000000")).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(running, 0);
    ASSERT_EQ(flock(running, LOCK_EX), 0);

    ASSERT_TRUE(Replace(target, "new"));
    close(running);

    std::vector<std::string> expected = kept;
    expected.push_back("config.ini");
    expected.push_back("elsewhere");
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> left = Entries(temp.path());
    if (!root) {
        expected.erase(std::find(expected.begin(), expected.end(), ours + "Others000000"));
        left.erase(std::remove(left.begin(), left.end(), ours + "Others000000"), left.end());
    }
    EXPECT_EQ(left, expected);
    EXPECT_EQ(ReadFile(temp / ".config.ini.backup"), "x");
}

// Two saves of the same file overlap: the clean-up of the second never takes
// the first one's temporary file, even one that looks old (a save that
// stalled), for a save holds it locked for as long as it has a name. Where
// files cannot be made unnamed, that is from its creation; else it is
// named, already locked, just before the rename.
class OverlappingSaves : public AtomicFileTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OverlappingSaves, NeitherTakesTheOthersFile)
{
    g_noUnnamedFiles = GetParam();
    WriteFile(target, "old");
    sys::AtomicFileWriter first;
    ASSERT_TRUE(first.Open(target.c_str()));
    ASSERT_TRUE(first.Write("first", 5));
    bool secondSaved = false;
    auto secondSave = [&] {
        for (const std::string& name : Entries(temp.path()))
            if (name != "config.ini") MakeADayOld(temp / name);
        secondSaved = Replace(target, "second");
    };
    if (GetParam()) {
        EXPECT_EQ(Entries(temp.path()).size(), 2u);  // named from the start
        secondSave();
    } else {
        EXPECT_EQ(Entries(temp.path()), std::vector<std::string>{"config.ini"});  // unnamed so far
        g_beforeRename = [&](const char*) { secondSave(); };
    }
    const bool firstSaved = first.Commit();
    EXPECT_TRUE(secondSaved);
    EXPECT_TRUE(firstSaved) << first.Error();
    EXPECT_EQ(ReadFile(target), "first");  // renamed last
    EXPECT_EQ(Entries(temp.path()), std::vector<std::string>{"config.ini"});
}

INSTANTIATE_TEST_SUITE_P(AtomicFileTest, OverlappingSaves, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "NamedFromTheStart" : "UnnamedUntilCommit"; });

TEST_F(AtomicFileTest, CommitWithoutOpenFails)
{
    sys::AtomicFileWriter writer;
    EXPECT_FALSE(writer.Write("x", 1));
    EXPECT_FALSE(writer.Commit());
}

}  // namespace
