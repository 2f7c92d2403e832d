#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/sys/FileRead.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr std::size_t kLimit = 1024;

TEST(ReadWholeFile, ReadsEveryByteAndNoMore) {
    TempFolder temp;
    const std::string bytes("[Video]\r\nXRes=800\0\xff", 19);
    WriteFile(temp / "config.ini", bytes);
    std::vector<char> read;
    ASSERT_TRUE(sys::ReadWholeFile((temp / "config.ini").c_str(), kLimit, read));
    EXPECT_EQ(std::string(read.begin(), read.end()), bytes);
}

TEST(ReadWholeFile, EmptyFileReadsAsNoBytes) {
    TempFolder temp;
    WriteFile(temp / "config.ini", "");
    std::vector<char> read{'x'};
    EXPECT_TRUE(sys::ReadWholeFile((temp / "config.ini").c_str(), kLimit, read));
    EXPECT_TRUE(read.empty());
}

TEST(ReadWholeFile, LimitIsInclusive) {
    TempFolder temp;
    WriteFile(temp / "at", std::string(kLimit, 'a'));
    WriteFile(temp / "over", std::string(kLimit + 1, 'a'));
    std::vector<char> read;
    EXPECT_TRUE(sys::ReadWholeFile((temp / "at").c_str(), kLimit, read));
    EXPECT_FALSE(sys::ReadWholeFile((temp / "over").c_str(), kLimit, read));
    EXPECT_TRUE(read.empty());
}

// Whatever is not a regular file of sane size is unreadable, at once.
TEST(ReadWholeFile, RefusesWhatIsNoDataFile) {
    TempFolder temp;
    fs::create_directory(temp / "folder");
    ASSERT_EQ(mkfifo((temp / "fifo").c_str(), 0600), 0);  // no writer: must not block
    std::vector<char> read{'x'};
    for (const char* path : {"/nonexistent/config.ini", "/dev/zero", "/dev/null"})
        EXPECT_FALSE(sys::ReadWholeFile(path, kLimit, read)) << path;
    EXPECT_FALSE(sys::ReadWholeFile((temp / "folder").c_str(), kLimit, read));
    EXPECT_FALSE(sys::ReadWholeFile((temp / "fifo").c_str(), kLimit, read));
    EXPECT_TRUE(read.empty());
}

TEST(ReadWholeFile, RefusesAFileWithoutReadRights) {
    if (geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
    TempFolder temp;
    WriteFile(temp / "config.ini", "[Video]");
    fs::permissions(temp / "config.ini", fs::perms::none);
    std::vector<char> read;
    EXPECT_FALSE(sys::ReadWholeFile((temp / "config.ini").c_str(), kLimit, read));
}

}  // namespace
