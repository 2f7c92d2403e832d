#include <unistd.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/sys/Path.h"
#include "tests/support/TempFolder.h"

namespace {

struct PathCase {
    const char* input;
    const char* expected;  // "<cwd>" stands for the current directory
};

void PrintTo(const PathCase& c, std::ostream* os)
{
    *os << '"' << c.input << '"';
}

class FullPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(FullPathTest, ResolvesAgainstTheCurrentFolderTextually)
{
    TempFolder temp;
    fs::create_directories(temp / "game/bin/linux");
    fs::current_path(temp / "game/bin/linux");
    const std::string cwd = fs::current_path().string();

    std::string expected = GetParam().expected;
    if (auto at = expected.find("<cwd>"); at != std::string::npos) expected.replace(at, 5, cwd);

    char buffer[MAX_PATH];
    const std::uint32_t length = GetFullPathNameA(GetParam().input, MAX_PATH, buffer, nullptr);
    EXPECT_EQ(std::string(buffer), expected);
    EXPECT_EQ(length, expected.size());
}

INSTANTIATE_TEST_SUITE_P(Paths, FullPathTest,
                         ::testing::Values(PathCase{"config.ini", "<cwd>/config.ini"},
                                           PathCase{"./a//b/./c", "<cwd>/a/b/c"}, PathCase{"/x//y/../z/.", "/x/z"},
                                           PathCase{"/../../etc", "/etc"},  // nothing above the root
                                           PathCase{"/", "/"}, PathCase{".", "<cwd>"},
                                           PathCase{"does/not/exist/..", "<cwd>/does/not"}));

TEST(FullPath, DataPathLandsInTheGameFolder)
{
    TempFolder temp;
    fs::create_directories(temp / "game/bin/linux");
    fs::current_path(temp / "game/bin/linux");
    char buffer[MAX_PATH];
    char* filePart = nullptr;
    GetFullPathNameA("../../data/config.ini", MAX_PATH, buffer, &filePart);
    EXPECT_EQ(fs::path(buffer), fs::canonical(temp.path()) / "game/data/config.ini");
    ASSERT_NE(filePart, nullptr);
    EXPECT_STREQ(filePart, "config.ini");
}

TEST(FullPath, TooSmallBufferIsLeftAloneAndTheNeedIsReported)
{
    const std::string name = "/" + std::string(300, 'a');
    char buffer[MAX_PATH];
    std::memset(buffer, 'X', sizeof buffer);
    EXPECT_EQ(GetFullPathNameA(name.c_str(), MAX_PATH, buffer, nullptr), 302u);  // with the zero
    EXPECT_EQ(buffer[0], 'X');

    // Exactly fitting, zero included.
    const std::string fits = "/" + std::string(258, 'b');
    EXPECT_EQ(GetFullPathNameA(fits.c_str(), MAX_PATH, buffer, nullptr), 259u);
    EXPECT_EQ(std::string(buffer), fits);
    EXPECT_EQ(GetFullPathNameA(("/c" + fits).c_str(), MAX_PATH, buffer, nullptr), 262u);
}

TEST(FullPath, FailsWithoutAName)
{
    char buffer[MAX_PATH];
    EXPECT_EQ(GetFullPathNameA("", MAX_PATH, buffer, nullptr), 0u);
    EXPECT_EQ(GetFullPathNameA(nullptr, MAX_PATH, buffer, nullptr), 0u);
}

TEST(FullPath, RelativeNameFailsWhenTheCurrentFolderIsGone)
{
    TempFolder temp;
    fs::create_directories(temp / "gone");
    fs::current_path(temp / "gone");
    fs::remove(temp / "gone");
    char buffer[MAX_PATH];
    EXPECT_EQ(GetFullPathNameA("config.ini", MAX_PATH, buffer, nullptr), 0u);
    EXPECT_EQ(GetFullPathNameA("/abs/config.ini", MAX_PATH, buffer, nullptr), 15u);
}

}  // namespace
