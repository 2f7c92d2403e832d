// OK as a player meets it where other tools, other programs and other
// locales have been before: a registry store another editor wrote (names in
// capitals, a key twice, UTF-16), a Turkish locale, a second program saving
// the same settings file or replacing it while OK waits, a folder named
// "data" of the player's own where a launcher starts the program.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/InstalledGame.h"
#include "tests/support/MadeLocale.h"
#include "tests/support/Utf16Bytes.h"

namespace {

using namespace std::chrono_literals;

const std::string kPlayersFile = "; the player's\n[Video]\nXRes=1024\nYRes=768\n";

// The player's config.ini with a second name `other` (so that OK writes it in
// place), held locked by another program (LOCK_EX: one saving it; LOCK_SH: a
// reader) until the descriptor answered is closed.
int HardLinkedAndHeld(const fs::path& config, const fs::path& other, int lock)
{
    WriteFile(config, kPlayersFile);
    GiveToPlayer(config);
    fs::create_hard_link(config, other);
    const int fd = open(config.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0 && flock(fd, lock) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// In the Turkish locale the C library's tolower keeps 'I': a store another
// editor wrote in capitals still holds the game's key, and a key that stands
// twice (two exports pasted together) says FirstRun=0 in both copies.
TEST_F(InstalledGame, TheStoreAsAnotherEditorLeftItInATurkishLocale)
{
    UseRenderer(CONFIG_SCRIPTED_RENDERER);
    const fs::path locales = folder / "locales";
    ASSERT_EQ(MakeLocale(locales, "tr_TR.UTF-8"), "");
    const std::string store =
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\TARNWICK\\QUILLFEN]\n\"FIRSTRUN\"=dword:00000001\n\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Other]\n\"A\"=\"x\"\n\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\n\"Installed\"=\"1\"\n\"FirstRun\"=dword:00000001\n";
    WriteFile(registry / "HKEY_LOCAL_MACHINE.reg", store);
    GiveToPlayer(registry / "HKEY_LOCAL_MACHINE.reg");
    WriteFile(data / "config.ini", "[Audio]\nMusicVolume=0.25\n");
    GiveToPlayer(data / "config.ini");

    ProgramOptions options;
    options.environment = {{"LOCPATH", locales.string()}, {"LC_ALL", "tr_TR.UTF-8"}};
    Program config = Start(options);
    ASSERT_TRUE(TypeIn(kSheetTitle, "Return"));
    EXPECT_EQ(config.WaitForExit(20s), 0);

    EXPECT_EQ(RegistryStore(),
              "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\TARNWICK\\QUILLFEN]\n\"FirstRun\"=dword:00000000\n\n"
              "[HKEY_LOCAL_MACHINE\\Software\\Other]\n\"A\"=\"x\"\n\n"
              "[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\n\"Installed\"=\"1\"\n"
              "\"FirstRun\"=dword:00000000\n");
    // The settings file's numbers keep their decimal point (the locale's is
    // a comma).
    EXPECT_NE(ReadFile(data / "config.ini").find("MusicVolume=0.25\n"), std::string::npos)
        << ReadFile(data / "config.ini");
}

// The registry editor's own export ("Version 5.00") is UTF-16 with a
// byte-order mark: after OK it still is, with FirstRun=0 in it.
TEST_F(InstalledGame, AUtf16StoreStaysUtf16)
{
    UseRenderer(CONFIG_SCRIPTED_RENDERER);
    const std::u16string before =
        u"Windows Registry Editor Version 5.00\r\n\r\n"
        u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tarnwick\\Quillfen]\r\n"
        u"\"InstallPath\"=\"C:\\\\Игры\\\\Quillfen\"\r\n"
        u"\"FirstRun\"=dword:00000001\r\n\r\n";
    WriteFile(registry / "HKEY_LOCAL_MACHINE.reg", Utf16Bytes(before));
    GiveToPlayer(registry / "HKEY_LOCAL_MACHINE.reg");

    Program config = Start();
    ASSERT_TRUE(TypeIn(kSheetTitle, "Return"));
    EXPECT_EQ(config.WaitForExit(20s), 0);

    EXPECT_EQ(RegistryStore(), Utf16Bytes(u"Windows Registry Editor Version 5.00\r\n\r\n"
                                          u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tarnwick\\Quillfen]\r\n"
                                          u"\"InstallPath\"=\"C:\\\\Игры\\\\Quillfen\"\r\n"
                                          u"\"FirstRun\"=dword:00000000\r\n\r\n"));
}

// A tool that writes UTF-16 without a byte-order mark leaves a store no line
// of ours can be added to without making it a file of no encoding: OK saves
// the settings, the box names the store, and Cancel leaves it as it was.
TEST_F(InstalledGame, AStoreOfNoEncodingOursIsLeftAsItIs)
{
    UseRenderer(CONFIG_SCRIPTED_RENDERER);
    const std::u16string text =
        u"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\r\n\"A\"=\"x\"\r\n";
    const std::string before = CodeUnitBytes<char16_t>(text, true, false);
    WriteFile(registry / "HKEY_LOCAL_MACHINE.reg", before);
    GiveToPlayer(registry / "HKEY_LOCAL_MACHINE.reg");

    Program config = Start();
    ASSERT_TRUE(TypeIn(kSheetTitle, "Return"));
    const auto box = desktop.FindWindow(kMessageTitle, 20s);
    ASSERT_TRUE(box) << "no message box appeared";
    EXPECT_TRUE(desktop.Press(*box, "Escape"));  // Cancel
    EXPECT_EQ(config.WaitForExit(20s), 1);

    EXPECT_EQ(RegistryStore(), before);
    EXPECT_NE(ReadFile(data / "config.ini").find("[Video]"), std::string::npos);
}

// Another program saving the same settings file (through a second name of a
// hard-linked config.ini) holds it for all the time OK waits: a box says
// that the save waits, and when the wait is over, another tells why nothing
// of the file changed; once the other is done, Retry saves.
TEST_F(InstalledGame, ASecondSaveOfTheFileWaitsForTheFirst)
{
    UseRenderer(CONFIG_SCRIPTED_RENDERER);
    // The other program is writing.
    const int other = HardLinkedAndHeld(data / "config.ini", folder / "other-game-config.ini", LOCK_EX);
    ASSERT_GE(other, 0);

    Program config = Start();
    ASSERT_TRUE(TypeIn(kSheetTitle, "Return"));
    const auto waiting = desktop.FindWindow(kMessageTitle, 30s);
    ASSERT_TRUE(waiting) << "nothing showed that the save waits";
    EXPECT_TRUE(desktop.WaitUntilGone(*waiting, 30s)) << "the wait never ended";
    const auto box = desktop.FindWindow(kMessageTitle, 30s);
    EXPECT_TRUE(box) << "no message box appeared";
    EXPECT_EQ(ReadFile(data / "config.ini"), kPlayersFile);
    close(other);  // ... and is done
    if (box) {
        EXPECT_TRUE(desktop.Press(*box, "Return"));  // Retry
    }
    EXPECT_EQ(config.WaitForExit(20s), 0);
    const std::string settings = ReadFile(data / "config.ini");
    EXPECT_TRUE(settings.starts_with(kPlayersFile)) << settings;
    EXPECT_NE(settings.find("[Audio]"), std::string::npos) << settings;
    EXPECT_EQ(ReadFile(folder / "other-game-config.ini"), settings);
}

// While OK waits for a reader's lock on a hard-linked config.ini (a backup
// tool), another tool puts a file of its own in config.ini's place by a
// rename. Once the reader lets go, the settings go to the file config.ini
// names, not into the old one, which only its other name still shows.
TEST_F(InstalledGame, TheSettingsGoWhereConfigIniLeadsOnceTheWaitIsOver)
{
    UseRenderer(CONFIG_SCRIPTED_RENDERER);
    const int reader = HardLinkedAndHeld(data / "config.ini", data / "config.link", LOCK_SH);
    ASSERT_GE(reader, 0);

    Program config = Start();
    ASSERT_TRUE(TypeIn(kSheetTitle, "Return"));
    EXPECT_TRUE(desktop.FindWindow(kMessageTitle, 30s)) << "nothing showed that the save waits";
    WriteFile(data / "config.new", "; the other tool's\n");
    GiveToPlayer(data / "config.new");
    fs::rename(data / "config.new", data / "config.ini");
    close(reader);
    EXPECT_EQ(config.WaitForExit(20s), 0);

    const std::string settings = ReadFile(data / "config.ini");
    EXPECT_TRUE(settings.starts_with(kPlayersFile)) << settings;
    EXPECT_NE(settings.find("[Audio]"), std::string::npos) << settings;
    EXPECT_EQ(ReadFile(data / "config.link"), kPlayersFile);
}

// A launcher starts the program from a folder two levels below one that
// holds a "data" folder of the player's own: that is not the game's (it has
// no profiles.xml), and it keeps what it had. config.ini goes to the game's
// data folder; where the game folder has none, a box names both places
// looked, before any sheet, and the program ends with status 1.
TEST_F(InstalledGame, AStrayDataFolderIsNotTheGames)
{
    UseRenderer(CONFIG_SCRIPTED_RENDERER);
    const fs::path stray = folder / "data";
    fs::create_directories(stray);
    WriteFile(stray / "notes.txt", "the player's");
    GiveToPlayer(stray);
    fs::create_directories(folder / "Games/Quillfen");

    for (const bool gameHasData : {true, false}) {
        SCOPED_TRACE(gameHasData ? "the game's data folder there" : "the game folder without data");
        if (!gameHasData) fs::remove_all(data);
        Program config = StartFrom(folder / "Games/Quillfen", "../../game/bin/linux/Config");
        if (gameHasData) {
            ASSERT_TRUE(TypeIn(kSheetTitle, "Return"));
            EXPECT_EQ(config.WaitForExit(20s), 0);
            EXPECT_NE(ReadFile(data / "config.ini").find("[Video]"), std::string::npos);
        } else {
            const auto box = desktop.FindWindow(kMessageTitle, 20s);
            ASSERT_TRUE(box) << "no message box appeared";
            EXPECT_FALSE(desktop.HasWindow(kSheetTitle));
            EXPECT_TRUE(desktop.Press(*box, "Return"));
            EXPECT_EQ(config.WaitForExit(20s), 1);
            EXPECT_FALSE(fs::exists(data));
        }
        EXPECT_EQ(Entries(stray), std::vector<std::string>{"notes.txt"});
    }
}

}  // namespace
