#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <pwd.h>
#include <unistd.h>

#include "platform/sys/Registry.h"
#include "platform/sys/RegistryStore.h"
#include "tests/renderer/ScopedEnv.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kKey = "HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen";
constexpr const char* kLine = "\"FirstRun\"=dword:00000000";

struct StoreCase {
    const char* name;
    const char* before;
    const char* after;
};

const StoreCase kStoreCases[] = {
    {"empty store gets a header and the key", "",
     "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\n"
     "\"FirstRun\"=dword:00000000\n\n"},
    {"other keys are kept and the new key goes last",
     "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Other]\n\"A\"=\"x\"\n",
     "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Other]\n\"A\"=\"x\"\n\n"
     "[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\n\"FirstRun\"=dword:00000000\n\n"},
    {"an existing value is replaced in place, names compare without case",
     "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\tarnwick\\Quillfen]\n\"Path\"=\"c:\\\\\"\n"
     "\"firstrun\"=dword:00000001\n\"Z\"=dword:00000002\n\n[HKEY_LOCAL_MACHINE\\Next]\n",
     "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\tarnwick\\Quillfen]\n\"Path\"=\"c:\\\\\"\n"
     "\"FirstRun\"=dword:00000000\n\"Z\"=dword:00000002\n\n[HKEY_LOCAL_MACHINE\\Next]\n"},
    {"a new value goes after the key's last value, before the blank line",
     "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\n\"A\"=\"1\"\n\n"
     "[HKEY_LOCAL_MACHINE\\Next]\n",
     "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\n\"A\"=\"1\"\n"
     "\"FirstRun\"=dword:00000000\n\n[HKEY_LOCAL_MACHINE\\Next]\n"},
    {"a value continued over several lines is replaced whole",
     "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\n"
     "\"FirstRun\"=hex:01,02,\\\n  03,04\n\"B\"=\"2\"\n",
     "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\n"
     "\"FirstRun\"=dword:00000000\n\"B\"=\"2\"\n"},
    {"a new value goes after the last line of a continued value",
     "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\n\"Bin\"=hex:01,02,\\\n  03,04\n\n"
     "[HKEY_LOCAL_MACHINE\\Next]\n",
     "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\n\"Bin\"=hex:01,02,\\\n  03,04\n"
     "\"FirstRun\"=dword:00000000\n\n[HKEY_LOCAL_MACHINE\\Next]\n"},
    {"a comment ends at its line, even after a backslash",
     "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\n; C:\\Games\\\n\n",
     "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\n; C:\\Games\\\n"
     "\"FirstRun\"=dword:00000000\n\n"},
    {"a continuation cut short swallows neither the next key nor the new value",
     "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\n\"Bin\"=hex:01,\\\n"
     "[HKEY_LOCAL_MACHINE\\Next]\n",
     "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\n\"FirstRun\"=dword:00000000\n"
     "\"Bin\"=hex:01,\\\n[HKEY_LOCAL_MACHINE\\Next]\n"},
    {"the key keeps the value once",
     "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\n\"FirstRun\"=dword:00000001\n"
     "\"A\"=\"1\"\n\"FirstRun\"=dword:00000001\n",
     "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\n\"FirstRun\"=dword:00000000\n"
     "\"A\"=\"1\"\n"},
    {"a store written with CRLF keeps CRLF", "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Other]\r\n\"A\"=\"x\"\r\n",
     "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Other]\r\n\"A\"=\"x\"\r\n\r\n"
     "[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\r\n\"FirstRun\"=dword:00000000\r\n\r\n"},
};

// Each case also once more, as the next OK writes it: the value is found
// again and replaced, never added a second time.
TEST(RegistryStore, SetsOneValueAndKeepsEverythingElse)
{
    for (const StoreCase& c : kStoreCases) {
        EXPECT_EQ(sys::SetRegistryValue(c.before, kKey, "FirstRun", kLine), c.after) << c.name;
        EXPECT_EQ(sys::SetRegistryValue(c.after, kKey, "FirstRun", kLine), c.after) << c.name << ", again";
    }
}

TEST(RegistryStore, QuotesNamesAndStrings)
{
    EXPECT_EQ(sys::QuoteRegistryString("a\"b\\c"), "\"a\\\"b\\\\c\"");
}

class RegistryFunctions : public ::testing::Test {
protected:
    // A folder of this test's own (not there yet), so that the same test
    // of another build running beside this one has another.
    void SetUp() override { ::setenv("WINREG_ROOT", (folder / "store").c_str(), 1); }
    void TearDown() override { ::unsetenv("WINREG_ROOT"); }
    TempFolder temp;
    fs::path folder = temp / "test";
};

LONG WriteFirstRun()
{
    HKEY key = nullptr;
    LONG status = RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Tarnwick\\Quillfen", 0, nullptr,
                                  REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS) return status;
    const DWORD zero = 0;
    status = RegSetValueExA(key, "FirstRun", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&zero), sizeof zero);
    RegCloseKey(key);
    return status;
}

TEST_F(RegistryFunctions, CreateTheStoreFolderAndWriteTheValue)
{
    ASSERT_EQ(WriteFirstRun(), ERROR_SUCCESS);
    EXPECT_EQ(ReadFile(folder / "store" / "HKEY_LOCAL_MACHINE.reg"),
              "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\n"
              "\"FirstRun\"=dword:00000000\n\n");
    ASSERT_EQ(WriteFirstRun(), ERROR_SUCCESS);  // a second OK changes nothing
    EXPECT_EQ(ReadFile(folder / "store" / "HKEY_LOCAL_MACHINE.reg"),
              "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\n"
              "\"FirstRun\"=dword:00000000\n\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "store"), fs::directory_iterator()), 1)
        << "no temporary file is left beside the store";
}

TEST_F(RegistryFunctions, AStoreThatCannotBeCreatedIsAKeyThatCannotBeOpened)
{
    fs::create_directories(folder);
    std::ofstream(folder / "file") << "not a folder";
    ::setenv("WINREG_ROOT", (folder / "file" / "store").c_str(), 1);
    HKEY key = nullptr;
    EXPECT_NE(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Tarnwick\\Quillfen", 0, nullptr,
                              REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(errno, ENOTDIR) << "the reason the player is told";
    EXPECT_EQ(key, nullptr);
    EXPECT_EQ(RegStoreFile(HKEY_LOCAL_MACHINE), (folder / "file/store/HKEY_LOCAL_MACHINE.reg").string());
}

// A store that was there but cannot be read is not rewritten, and says why.
TEST_F(RegistryFunctions, AStoreThatCannotBeReadIsNotReplaced)
{
    fs::create_directories(folder / "store" / "HKEY_LOCAL_MACHINE.reg");  // a folder in its place
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Tarnwick\\Quillfen", 0, nullptr,
                              REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const DWORD zero = 0;
    EXPECT_NE(RegSetValueExA(key, "FirstRun", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&zero), 4),
              ERROR_SUCCESS);
    EXPECT_EQ(errno, EISDIR);
    RegCloseKey(key);
    EXPECT_TRUE(fs::is_directory(folder / "store" / "HKEY_LOCAL_MACHINE.reg"));
}

TEST_F(RegistryFunctions, TheStoreFollowsXdgDataHomeWithoutWinregRoot)
{
    ::unsetenv("WINREG_ROOT");
    const char* oldData = std::getenv("XDG_DATA_HOME");
    std::string saved = oldData ? oldData : "";
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    EXPECT_EQ(WriteFirstRun(), ERROR_SUCCESS);
    EXPECT_TRUE(fs::exists(folder / "winreg" / "HKEY_LOCAL_MACHINE.reg"));
    if (oldData)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

// A service or launcher that clears the environment leaves no HOME (or an
// empty or relative one): the store is still found, in the home folder the
// password database names.
TEST_F(RegistryFunctions, WithoutAHomeVariableTheStoreIsInThePlayersHome)
{
    ::unsetenv("WINREG_ROOT");
    const passwd* player = getpwuid(getuid());
    ASSERT_NE(player, nullptr);
    const std::string expected = std::string(player->pw_dir) + "/.local/share/winreg/HKEY_LOCAL_MACHINE.reg";
    ScopedEnv noDataHome("XDG_DATA_HOME", nullptr);
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative/home"}) {
        ScopedEnv noHome("HOME", home);
        EXPECT_EQ(RegStoreFile(HKEY_LOCAL_MACHINE), expected) << (home ? home : "unset");
    }
    ScopedEnv relativeDataHome("XDG_DATA_HOME", "relative/data");
    ScopedEnv otherHome("HOME", folder.c_str());
    EXPECT_EQ(RegStoreFile(HKEY_LOCAL_MACHINE), (folder / ".local/share/winreg/HKEY_LOCAL_MACHINE.reg").string());
}

}  // namespace
