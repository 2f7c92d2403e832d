#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <gtest/gtest.h>

#include "libs/base/FileRead.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr std::size_t kLimit = 1024;

TEST(ReadWholeFile, ReadsEveryByteAndNoMore)
{
    TempFolder temp;
    const std::string bytes("[Video]\r\nXRes=800\0\xff", 19);
    WriteFile(temp / "config.ini", bytes);
    std::vector<char> read;
    ASSERT_TRUE(base::ReadWholeFile((temp / "config.ini").c_str(), kLimit, read));
    EXPECT_EQ(std::string(read.begin(), read.end()), bytes);
}

TEST(ReadWholeFile, EmptyFileReadsAsNoBytes)
{
    TempFolder temp;
    WriteFile(temp / "config.ini", "");
    std::vector<char> read{'x'};
    EXPECT_TRUE(base::ReadWholeFile((temp / "config.ini").c_str(), kLimit, read));
    EXPECT_TRUE(read.empty());
}

TEST(ReadWholeFile, LimitIsInclusive)
{
    TempFolder temp;
    WriteFile(temp / "at", std::string(kLimit, 'a'));
    WriteFile(temp / "over", std::string(kLimit + 1, 'a'));
    std::vector<char> read;
    EXPECT_TRUE(base::ReadWholeFile((temp / "at").c_str(), kLimit, read));
    EXPECT_FALSE(base::ReadWholeFile((temp / "over").c_str(), kLimit, read));
    EXPECT_TRUE(read.empty());
}

// Whatever is not a regular file of sane size is unreadable, at once.
TEST(ReadWholeFile, RefusesWhatIsNoDataFile)
{
    TempFolder temp;
    fs::create_directory(temp / "folder");
    ASSERT_EQ(mkfifo((temp / "fifo").c_str(), 0600), 0);  // no writer: must not block
    WriteFile(temp / "big", std::string(kLimit + 1, 'a'));
    const std::pair<std::string, int> refused[] = {
        {"/nonexistent/config.ini", ENOENT}, {"/dev/zero", base::kErrorIsDevice},
        {"/dev/null", base::kErrorIsDevice}, {temp / "folder", EISDIR},
        {temp / "fifo", base::kErrorIsFifo}, {temp / "big", EFBIG},
    };
    for (const auto& [path, expected] : refused) {
        std::vector<char> read{'x'};
        int error = 0;
        EXPECT_FALSE(base::ReadWholeFile(path.c_str(), kLimit, read, &error)) << path;
        EXPECT_EQ(error, expected) << path;
        EXPECT_TRUE(read.empty()) << path;
    }
}

// A sysfs attribute tells a length of 4096 and holds a few bytes: the read
// ends at the end of what is there, as "read short", and does not wait for
// the rest for ever.
TEST(ReadWholeFile, AFileShorterThanItsLengthReadsShort)
{
    const char* attribute = "/sys/devices/system/cpu/online";
    struct stat status {};
    if (stat(attribute, &status) != 0 || status.st_size != 4096) GTEST_SKIP() << "no sysfs attribute to read";
    std::vector<char> read;
    int error = 0;
    EXPECT_FALSE(base::ReadWholeFile(attribute, std::size_t{1} << 20, read, &error));
    EXPECT_EQ(error, EIO);
    EXPECT_TRUE(read.empty());
}

TEST(ReadWholeFile, RefusesAFileWithoutReadRights)
{
    if (geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
    TempFolder temp;
    WriteFile(temp / "config.ini", "[Video]");
    fs::permissions(temp / "config.ini", fs::perms::none);
    std::vector<char> read;
    EXPECT_FALSE(base::ReadWholeFile((temp / "config.ini").c_str(), kLimit, read));
}

// A small file reads to its end, whatever length it tells: a sysfs
// attribute tells 4096 and holds a line.
TEST(ReadSmallFile, ReadsToTheEndOfWhatIsThere)
{
    TempFolder temp;
    WriteFile(temp / "key", "3fff000000000000 0 0 0 0\n");
    WriteFile(temp / "at", std::string(kLimit, 'a'));
    WriteFile(temp / "empty", "");
    EXPECT_EQ(base::ReadSmallFile((temp / "key").c_str()), "3fff000000000000 0 0 0 0\n");
    EXPECT_EQ(base::ReadSmallFile((temp / "at").c_str(), kLimit), std::string(kLimit, 'a'));
    EXPECT_EQ(base::ReadSmallFile((temp / "empty").c_str()), "");

    const char* attribute = "/sys/devices/system/cpu/online";
    struct stat status {};
    if (stat(attribute, &status) == 0 && status.st_size == 4096) {
        const auto online = base::ReadSmallFile(attribute);
        ASSERT_TRUE(online);
        EXPECT_TRUE(online->size() < 4096 && online->ends_with('\n')) << *online;
    }
}

// Nothing that would wait for ever or fill the memory is read: at once,
// nothing at all.
TEST(ReadSmallFile, RefusesWhatNeverEndsOrIsTooLarge)
{
    TempFolder temp;
    ASSERT_EQ(mkfifo((temp / "fifo").c_str(), 0600), 0);  // no writer
    fs::create_directory(temp / "folder");
    WriteFile(temp / "over", std::string(kLimit + 1, 'a'));
    {
        // A file that tells eight GiB and holds none of them on the disk.
        const int fd = open((temp / "huge").c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, off_t{8} << 30), 0);
        close(fd);
    }
    fs::create_symlink("/dev/zero", temp / "zero-link");
    for (const fs::path& path :
         {fs::path("/dev/zero"), temp / "zero-link", fs::path("/dev/urandom"), temp / "fifo", temp / "folder",
          temp / "over", temp / "huge", fs::path("/nonexistent/key")}) {
        EXPECT_EQ(base::ReadSmallFile(path.c_str(), kLimit), std::nullopt) << path;
    }
    EXPECT_EQ(base::ReadSmallFile((temp / "huge").c_str()), std::nullopt) << "over the default limit";
}

}  // namespace
