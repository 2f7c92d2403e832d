#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <stdexcept>

#include "tests/support/GameFolderTest.h"
#include "settings/WOStreamFile.h"

namespace {

TEST(WOStreamFile, AnswersOnlyToItsOwnInterface)
{
    TempFolder temp;
    CWOStreamFile stream((temp / "config.ini").c_str());
    EXPECT_EQ(stream.QueryInterface(0x69470721), static_cast<IWOStream*>(&stream));
    for (std::uint32_t id : {0u, 1u, 0x69470720u, 0x69470722u, 0xFFFFFFFFu})
        EXPECT_EQ(stream.QueryInterface(id), nullptr) << id;
}

TEST(WOStreamFile, CommitsWhenDestroyedAndReleaseDestroys)
{
    TempFolder temp;
    const fs::path path = temp / "config.ini";
    WriteFile(path, "old");
    auto* stream = new CWOStreamFile(path.c_str());
    EXPECT_TRUE(stream->Write("new", 3));
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_TRUE(stream->Release());
    EXPECT_EQ(ReadFile(path), "new");
    EXPECT_EQ(Entries(temp.path()), std::vector<std::string>{"config.ini"});
}

// A save torn down by an exception wrote only part of the document.
TEST(WOStreamFile, KeepsTheOldFileWhenAnExceptionUnwinds)
{
    TempFolder temp;
    const fs::path path = temp / "config.ini";
    WriteFile(path, "old");
    try {
        CWOStreamFile stream(path.c_str());
        stream.Write("[Vid", 4);
        throw std::runtime_error("out of memory half-way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(Entries(temp.path()), std::vector<std::string>{"config.ini"});
}

TEST(WOStreamFile, ThrowsWhenTheFileCannotBeWritten)
{
    TempFolder temp;
    EXPECT_THROW(CWOStreamFile((temp / "missing/config.ini").c_str()), CWOStreamFile::InitError);
}

class SaveFailureTest : public GameFolderTest {
protected:
    // Saves a changed record; the save must answer `error`, and the file
    // must come out byte for byte as it was, with nothing left beside it.
    void ExpectSaveLeavesTheFileAlone(int error)
    {
        const std::string before = fs::exists(ConfigFile()) ? ReadFile(ConfigFile()) : "";
        const auto entries = Entries(DataFolder());
        config->m_nResolution = 2;
        EXPECT_EQ(config->SaveConfig(), error);
        if (fs::exists(ConfigFile())) {
            EXPECT_EQ(ReadFile(ConfigFile()), before);
        }
        EXPECT_EQ(Entries(DataFolder()), entries);
    }

    void SetUp() override
    {
        GameFolderTest::SetUp();
        WriteConfig("; the player's own\n[Video]\nXRes=1024\nYRes=768\n");
        config = Construct();
    }
    std::unique_ptr<CConfigData> config;
};

// A read-only file or folder means "leave it": the superuser, who may write
// anything, is held to the write bits as well.
TEST_F(SaveFailureTest, ReadOnlyFile)
{
    fs::permissions(ConfigFile(), fs::perms::owner_read | fs::perms::group_read);
    ExpectSaveLeavesTheFileAlone(EACCES);
}

TEST_F(SaveFailureTest, ReadOnlyFolderWithoutTheFile)
{
    fs::remove(ConfigFile());
    fs::permissions(DataFolder(), fs::perms::owner_read | fs::perms::owner_exec);
    ExpectSaveLeavesTheFileAlone(EACCES);
}

TEST_F(SaveFailureTest, MissingFolder)
{
    fs::remove_all(DataFolder());
    EXPECT_EQ(config->SaveConfig(), ENOENT);
    EXPECT_FALSE(fs::exists(DataFolder()));
}

TEST_F(SaveFailureTest, SettingsFileReplacedByAFolder)
{
    fs::remove(ConfigFile());
    fs::create_directory(ConfigFile());
    EXPECT_EQ(config->SaveConfig(), EISDIR);
    EXPECT_TRUE(fs::is_directory(ConfigFile()));
    EXPECT_EQ(Entries(DataFolder()), std::vector<std::string>{"config.ini"});
}

// A folder the player may not write, holding a settings file the player may:
// the file is written in place, with the player's own lines kept.
TEST_F(GameFolderTest, ReadOnlyFolderWithAWritableFileIsSavedInPlace)
{
    WriteConfig("; the player's own\n[Video]\nXRes=1024\nYRes=768\n");
    auto config = Construct();
    fs::permissions(DataFolder(), fs::perms::owner_read | fs::perms::owner_exec);
    config->m_nResolution = 2;
    EXPECT_EQ(config->SaveConfig(), 0);
    const std::string saved = ReadFile(ConfigFile());
    EXPECT_TRUE(saved.starts_with("; the player's own\n[Video]\nXRes=1280\nYRes=1024\n")) << saved;
    EXPECT_EQ(Entries(DataFolder()), std::vector<std::string>{"config.ini"});
}

// A full disk: a tiny file system mounted over the data folder (needs the
// right to mount, which tests run as root have).
TEST_F(SaveFailureTest, FullDisk)
{
    const fs::path mountPoint = DataFolder();
    const std::string before = ReadFile(ConfigFile());
    if (mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=8k,nr_inodes=16") != 0)
        GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    struct Unmount {
        fs::path path;
        ~Unmount() { umount(path.c_str()); }
    } unmount{mountPoint};

    WriteConfig(before);
    // Fill what is left, so that the save finds no room.
    std::ofstream filler(mountPoint / "filler", std::ios::binary);
    const std::string chunk(512, 'x');
    while (filler.write(chunk.data(), chunk.size()) && filler.flush()) {
    }
    ExpectSaveLeavesTheFileAlone(ENOSPC);
}

TEST_F(GameFolderTest, SaveWritesThroughASymbolicLink)
{
    fs::create_directories(temp / "profiles/player");
    WriteFile(temp / "profiles/player/config.ini", "[Video]\nXRes=1024\nYRes=768\n");
    fs::create_symlink("../profiles/player/config.ini", ConfigFile());
    auto config = Construct();
    EXPECT_EQ(config->m_nResolution, 1);
    config->m_nResolution = 2;
    config->SaveConfig();
    EXPECT_TRUE(fs::is_symlink(ConfigFile()));
    EXPECT_NE(ReadFile(temp / "profiles/player/config.ini").find("XRes=1280"), std::string::npos);
    EXPECT_EQ(Entries(DataFolder()), std::vector<std::string>{"config.ini"});
}

TEST_F(GameFolderTest, SaveKeepsTheFilesMode)
{
    WriteConfig("[Video]\n");
    fs::permissions(ConfigFile(), static_cast<fs::perms>(0640));
    auto config = Construct();
    config->SaveConfig();
    EXPECT_EQ(fs::status(ConfigFile()).permissions(), static_cast<fs::perms>(0640));
}

}  // namespace
