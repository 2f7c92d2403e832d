// OK as a player who is not root meets it when the settings cannot all be
// written: the program says so in a box that offers to try again, and, when
// the player gives up, ends with status 1, never claiming the settings were
// made. OK takes nothing else of the player's: the file keeps its owner,
// group, mode, ACL, attributes and other names, the data folder's other
// files stay, and so do the registry store's other values. A settings file
// of any size keeps its lines. And a start without a display: one line,
// status 1, no core dump.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/InstalledGame.h"
#include "tests/support/FileRights.h"

namespace {

using namespace std::chrono_literals;

const std::string kPlayersFile = "; the player's\n[Video]\nXRes=1024\nYRes=768\n";

using Change = std::function<void(const fs::path& data, const fs::path& registry)>;

struct SaveCase {
    const char* name;
    Change prepare;
    bool box;       // a warning box tells that something was not written
    Change fix;     // what the player then puts right before Retry; none: Cancel
    bool saved;     // config.ini holds the new settings
    bool firstRun;  // FirstRun was written
};

void PrintTo(const SaveCase& c, std::ostream* os)
{
    *os << c.name;
}

class SaveOutcome : public InstalledGame, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveOutcome, OkTellsWhatWasNotWritten)
{
    const SaveCase& c = GetParam();
    UseRenderer(CONFIG_SCRIPTED_RENDERER);
    WriteFile(data / "config.ini", kPlayersFile);
    GiveToPlayer(data / "config.ini");
    c.prepare(data, registry);

    Program config = Start();
    ASSERT_TRUE(TypeIn(kSheetTitle, "Return"));
    if (c.box) {
        const auto box = desktop.FindWindow(kMessageTitle, 20s);
        ASSERT_TRUE(box) << "no message box appeared";
        if (c.fix) {
            c.fix(data, registry);
        }
        EXPECT_TRUE(desktop.Press(*box, c.fix ? "Return" : "Escape"));  // Retry, else Cancel
    }
    EXPECT_EQ(config.WaitForExit(20s), c.box && !c.fix ? 1 : 0);

    const std::string settings = fs::exists(data / "config.ini") ? ReadFile(data / "config.ini") : "";
    if (c.saved) {
        EXPECT_TRUE(settings.starts_with("; the player's\n[Video]\n")) << settings;
        EXPECT_NE(settings.find("[Audio]"), std::string::npos) << settings;
    } else if (fs::exists(data)) {
        EXPECT_EQ(settings, kPlayersFile);
    }
    const bool firstRun = fs::exists(registry / "HKEY_LOCAL_MACHINE.reg") &&
                          RegistryStore().find("\"FirstRun\"=dword:00000000") != std::string::npos;
    EXPECT_EQ(firstRun, c.firstRun);
}

void MakeReadOnly(const fs::path& data, const fs::path&)
{
    fs::permissions(data / "config.ini", static_cast<fs::perms>(0444));
}

void TakeFromRoot(const fs::path& folder, fs::perms mode)
{
    if (RunsAsRoot()) {
        ASSERT_EQ(chown(folder.c_str(), 0, 0), 0);
    }
    fs::permissions(folder, mode);
}

INSTANTIATE_TEST_SUITE_P(Player, SaveOutcome,
                         ::testing::Values(  // FirstRun is written after every OK, saved or not.
                             SaveCase{"ReadOnlySettingsFile", MakeReadOnly, true, nullptr, false, true},
                             SaveCase{"ReadOnlySettingsFileMadeWritableBeforeRetry", MakeReadOnly, true,
                                      [](const fs::path& data, const fs::path&) {
                                          fs::permissions(data / "config.ini", static_cast<fs::perms>(0644));
                                      },
                                      true, true},
                             // A system-wide install that hands the player just this file.
                             SaveCase{"ReadOnlyFolderWithAWritableFile",
                                      [](const fs::path& data, const fs::path&) {
                                          TakeFromRoot(data, static_cast<fs::perms>(0755));
                                      },
                                      false, nullptr, true, true},
                             SaveCase{"RegistryStoreNotWritableUntilRetry",
                                      [](const fs::path&, const fs::path& registry) {
                                          TakeFromRoot(registry, static_cast<fs::perms>(0555));
                                      },
                                      true,
                                      [](const fs::path&, const fs::path& registry) {
                                          GiveToPlayer(registry);
                                          fs::permissions(registry, static_cast<fs::perms>(0755));
                                      },
                                      true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The file as others see it: owner, group, mode, ACL and an attribute.
struct FileRights {
    uid_t owner;
    gid_t group;
    mode_t mode;
    std::string acl;
    std::string note;
    bool operator==(const FileRights&) const = default;
};

void PrintTo(const FileRights& r, std::ostream* os)
{
    *os << r.owner << ":" << r.group << " " << std::oct << r.mode << std::dec << " acl \"" << r.acl << "\" note \""
        << r.note << "\"";
}

FileRights RightsOf(const fs::path& path)
{
    const struct stat status = StatusOf(path);
    return {status.st_uid, status.st_gid, status.st_mode, AclOf(path), AttributeOf(path, "user.note")};
}

// Another player on the machine, in the player's group: an id no user of
// this machine has.
const uid_t kOtherPlayer = UnusedUserId();

struct KeptCase {
    const char* name;
    bool needsRoot;  // files of another user
    std::function<void(const fs::path& data, const fs::path& folder)> prepare;
};

void PrintTo(const KeptCase& c, std::ostream* os)
{
    *os << c.name;
}

class OkKeeps : public InstalledGame, public ::testing::WithParamInterface<KeptCase> {};

// Whatever makes config.ini the player's (or the other player's) besides its
// text is the same after OK: where a new file could not carry it, the file
// itself takes the new text. Every name of the file sees it.
TEST_P(OkKeeps, WhatMakesTheFileThePlayers)
{
    const KeptCase& c = GetParam();
    if (c.needsRoot && !RunsAsRoot()) {
        GTEST_SKIP() << "only the superuser can hand files to another user";
    }
    UseRenderer(CONFIG_SCRIPTED_RENDERER);
    WriteFile(data / "config.ini", kPlayersFile);
    GiveToPlayer(data / "config.ini");
    c.prepare(data, folder.path());
    const FileRights before = RightsOf(data / "config.ini");

    Program config = Start();
    ASSERT_TRUE(TypeIn(kSheetTitle, "Return"));
    EXPECT_EQ(config.WaitForExit(20s), 0);  // and no box

    const std::string settings = ReadFile(data / "config.ini");
    EXPECT_TRUE(settings.starts_with(kPlayersFile)) << settings;
    EXPECT_NE(settings.find("[Audio]"), std::string::npos) << settings;
    EXPECT_EQ(RightsOf(data / "config.ini"), before);
    if (fs::exists(folder / "backup.ini")) {
        EXPECT_EQ(ReadFile(folder / "backup.ini"), settings);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Player, OkKeeps,
    ::testing::Values(
        // The other player's file and folder, writable by the group.
        KeptCase{"AnotherPlayersFileInTheirFolder", true,
                 [](const fs::path& data, const fs::path&) {
                     for (const fs::path& path : {data, data / "config.ini"}) {
                         ASSERT_EQ(chown(path.c_str(), kOtherPlayer, kPlayerGid), 0);
                     }
                     fs::permissions(data, static_cast<fs::perms>(0775));
                     fs::permissions(data / "config.ini", static_cast<fs::perms>(0664));
                 }},
        // A shared folder like /tmp: only a file's owner may swap it.
        KeptCase{"AnotherPlayersFileInAStickyFolder", true,
                 [](const fs::path& data, const fs::path&) {
                     TakeFromRoot(data, static_cast<fs::perms>(01777));
                     ASSERT_EQ(chown((data / "config.ini").c_str(), kOtherPlayer, kPlayerGid), 0);
                     fs::permissions(data / "config.ini", static_cast<fs::perms>(0664));
                 }},
        // The owner lets one more player write, and the group only read.
        KeptCase{"AclAndAttributes", false,
                 [](const fs::path& data, const fs::path&) {
                     fs::permissions(data / "config.ini", static_cast<fs::perms>(0640));
                     const std::string other = std::to_string(kOtherPlayer);
                     ASSERT_TRUE(
                         SetAcl(data / "config.ini", ("u::rw-,u:" + other + ":rw-,g::r--,m::rw-,o::---").c_str()));
                     ASSERT_TRUE(SetAttribute(data / "config.ini", "user.note", "the player's"));
                 }},
        KeptCase{"ASecondName", false,
                 [](const fs::path& data, const fs::path& folder) {
                     fs::create_hard_link(data / "config.ini", folder / "backup.ini");
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// OK takes nothing else of the player's. In the data folder: the player's
// own files, whatever their names, and a file rsync is writing stay; only a
// leftover of a killed save, old, goes. In the registry store: a value
// continued over lines as the key's last, and a comment ending in a
// backslash, keep their lines, and FirstRun comes after them.
TEST_F(InstalledGame, OkTakesNothingElseOfThePlayers)
{
    UseRenderer(CONFIG_SCRIPTED_RENDERER);
    const std::vector<std::string> players = {".config.ini.backup", ".config.ini.old123", ".config.ini.Ab3xY9"};
    for (const std::string& name : players) {
        WriteFile(data / name, "the player's " + name);
        GiveToPlayer(data / name);
    }
    const fs::path leftover = data / ".config.ini.saving-Ab3xY9Qr2LmZ";
    WriteFile(leftover, "cut short");
    GiveToPlayer(leftover);
    MakeADayOld(leftover);
    const std::string store =
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\n\"Bin\"=hex:01,02,\\\n  03,04\n\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Other]\n; C:\\Games\\\n\n";
    WriteFile(registry / "HKEY_LOCAL_MACHINE.reg", store);
    GiveToPlayer(registry / "HKEY_LOCAL_MACHINE.reg");

    Program config = Start();
    ASSERT_TRUE(TypeIn(kSheetTitle, "Return"));
    EXPECT_EQ(config.WaitForExit(20s), 0);

    for (const std::string& name : players) {
        EXPECT_EQ(ReadFile(data / name), "the player's " + name);
    }
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_EQ(RegistryStore(),
              "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\n\"Bin\"=hex:01,02,\\\n  03,04\n"
              "\"FirstRun\"=dword:00000000\n\n[HKEY_LOCAL_MACHINE\\Software\\Other]\n; C:\\Games\\\n\n");
}

// Started from the game's root (bin/linux/Config), as a store client does:
// the data folder is found from the program's own folder, the sheet shows
// the player's settings and OK saves them there.
TEST_F(InstalledGame, StartedFromTheGamesRootItUsesTheGamesData)
{
    UseRenderer(CONFIG_SCRIPTED_RENDERER);
    WriteFile(data / "config.ini", kPlayersFile);
    GiveToPlayer(data / "config.ini");

    Program config = StartFrom(folder / "game", "bin/linux/Config");
    ASSERT_TRUE(TypeIn(kSheetTitle, "Return"));
    EXPECT_EQ(config.WaitForExit(20s), 0);

    const std::string settings = ReadFile(data / "config.ini");
    EXPECT_TRUE(settings.starts_with(kPlayersFile)) << settings;
    EXPECT_NE(settings.find("XRes=1024\nYRes=768\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("[Audio]"), std::string::npos) << settings;
}

// A big settings file with a section of the player's own: read whole, and
// every line of it is still there after OK.
TEST_F(InstalledGame, ALargeSettingsFileKeepsItsLinesThroughOk)
{
    UseRenderer(CONFIG_SCRIPTED_RENDERER);
    std::string text = "[Player notes]\n";
    while (text.size() < (std::size_t{20} << 20)) {
        text += "note" + std::to_string(text.size()) + "=the quick brown fox jumps over the lazy dog\n";
    }
    const std::string notes = text;
    text += "[Video]\nXRes=1024\nYRes=768\n";
    WriteFile(data / "config.ini", text);
    GiveToPlayer(data / "config.ini");

    Program config = Start();
    ASSERT_TRUE(TypeIn(kSheetTitle, "Return", 30s));
    EXPECT_EQ(config.WaitForExit(30s), 0);

    const std::string saved = ReadFile(data / "config.ini");
    EXPECT_TRUE(saved.starts_with(notes + "[Video]\nXRes=1024\nYRes=768\n")) << saved.size() << " bytes";
    EXPECT_NE(saved.find("[Audio]"), std::string::npos);
}

// No display, or one that cannot be reached: one line that says what is
// missing and how to give it, status 1, no abort.
TEST_F(InstalledGame, WithoutADisplayItSaysWhatIsMissing)
{
    UseRenderer(CONFIG_SCRIPTED_RENDERER);
    const UnusedDisplay unreachable;
    struct Case {
        const char* name;
        std::optional<std::string> display;
        std::string says;
    };
    const Case cases[] = {
        {"no DISPLAY", std::nullopt, "no display to show the settings on"},
        {"unreachable DISPLAY", unreachable.Name(),
         "could not be started on DISPLAY=\"" + unreachable.Name() + "\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramOptions options;
        options.environment = {{"DISPLAY", c.display}};
        options.errors = runtime / "errors.txt";
        Program config = Start(options);
        EXPECT_EQ(config.WaitForExit(20s), 1);
        EXPECT_FALSE(config.DumpedCore());
        const std::string errors = ReadFile(runtime / "errors.txt");
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
        EXPECT_NE(errors.find("set DISPLAY"), std::string::npos) << errors;
        EXPECT_NE(errors.find("WAYLAND_DISPLAY"), std::string::npos) << errors;
        EXPECT_FALSE(Written());
    }
}

}  // namespace
