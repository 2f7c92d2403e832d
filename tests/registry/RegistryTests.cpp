#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "libs/base/FileRead.h"
#include "platform/sys/Registry.h"
#include "platform/sys/RegistryStore.h"
#include "tests/renderer/ScopedEnv.h"
#include "tests/support/MadeLocale.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Utf16Bytes.h"

// The password database as the tests play it: the real one, or an entry
// for the user whose home is `g_passwordHome` (getpwuid_r is wrapped at
// link time, CMakeLists.txt).
const char* g_passwordHome = nullptr;

extern "C" int __real_getpwuid_r(uid_t, passwd*, char*, std::size_t, passwd**);
extern "C" int __wrap_getpwuid_r(uid_t uid, passwd* entry, char* buffer, std::size_t size, passwd** found)
{
    const int error = __real_getpwuid_r(uid, entry, buffer, size, found);
    if (error == 0 && *found != nullptr && g_passwordHome != nullptr)
        entry->pw_dir = const_cast<char*>(g_passwordHome);
    return error;
}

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
    // Two exports pasted together: an import takes both copies, a reader
    // may take either; each says FirstRun=0, once, after the first OK.
    {"every copy of the key gets the value, once",
     "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\n\"FirstRun\"=dword:00000001\n\n"
     "[HKEY_LOCAL_MACHINE\\Other]\n\"FirstRun\"=dword:00000001\n\n"
     "[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\n\"A\"=\"1\"\n\"FirstRun\"=dword:00000001\n"
     "\"firstrun\"=dword:00000002\n\n"
     "[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\n\"B\"=\"2\"\n",
     "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\n\"FirstRun\"=dword:00000000\n\n"
     "[HKEY_LOCAL_MACHINE\\Other]\n\"FirstRun\"=dword:00000001\n\n"
     "[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\n\"A\"=\"1\"\n\"FirstRun\"=dword:00000000\n\n"
     "[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\n\"B\"=\"2\"\n\"FirstRun\"=dword:00000000\n"},
    {"a store written with CRLF keeps CRLF", "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Other]\r\n\"A\"=\"x\"\r\n",
     "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Other]\r\n\"A\"=\"x\"\r\n\r\n"
     "[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\r\n\"FirstRun\"=dword:00000000\r\n\r\n"},
    {"a key line may end in a comment",
     "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\TARNWICK\\QUILLFEN] ; the game "
     "[1.0]\n\"FirstRun\"=dword:00000001\n",
     "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\TARNWICK\\QUILLFEN] ; the game "
     "[1.0]\n\"FirstRun\"=dword:00000000\n"},
    {"a key whose name goes on past a bracket is another key",
     "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]x]\n\"FirstRun\"=dword:00000001\n",
     "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]x]\n\"FirstRun\"=dword:00000001\n\n"
     "[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\n\"FirstRun\"=dword:00000000\n\n"},
    {"a store with CR line ends is read line by line and keeps them",
     "REGEDIT4\r\r[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\r\"FirstRun\"=dword:00000001\r\"A\"=\"1\"\r",
     "REGEDIT4\r\r[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\r\"FirstRun\"=dword:00000000\r\"A\"=\"1\"\r"},
    {"a store with CR line ends gets the key with CR line ends",
     "REGEDIT4\r\r[HKEY_LOCAL_MACHINE\\Other]\r\"A\"=\"x\"\r",
     "REGEDIT4\r\r[HKEY_LOCAL_MACHINE\\Other]\r\"A\"=\"x\"\r\r"
     "[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\r\"FirstRun\"=dword:00000000\r\r"},
    {"a CRLF store's last line without a line end gets CRLF before the value",
     "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\r\n\"A\"=\"1\"",
     "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\r\n\"A\"=\"1\"\r\n"
     "\"FirstRun\"=dword:00000000\r\n"},
    {"a CRLF store's last line without a line end gets CRLF before a new key",
     "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Other]\r\n\"A\"=\"x\"",
     "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Other]\r\n\"A\"=\"x\"\r\n\r\n"
     "[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\r\n\"FirstRun\"=dword:00000000\r\n\r\n"},
    {"a value replaced on the last line keeps it without a line end",
     "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\r\n\"FirstRun\"=dword:00000001",
     "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\r\n\"FirstRun\"=dword:00000000"},
    // A new line takes the end of the line before it: an LF after a lone CR
    // would join it into one CRLF, and the blank line before the key be gone.
    {"a line put in after a lone CR ends in CR, whatever the first line's end",
     "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Other]\r",
     "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Other]\r\r"
     "[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\r\"FirstRun\"=dword:00000000\r\r"},
    {"an empty line that a dropped value leaves after a lone CR stays a line of its own",
     "REGEDIT4\r\r[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\r\"FirstRun\"=dword:00000001\r"
     "\"FirstRun\"=dword:00000002\n\n\"A\"=\"1\"\r",
     "REGEDIT4\r\r[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\r\"FirstRun\"=dword:00000000\r"
     "\r\n\"A\"=\"1\"\r"},
    {"a store of blank lines only starts anew, with its line ends", "\r\n \r\n",
     "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\r\n\"FirstRun\"=dword:00000000\r\n\r\n"},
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

// The C library's tolower follows the locale the presenter sets from the
// environment; in the Turkish one it keeps 'I', so "QUILLFEN" would not be
// "Quillfen". Names compare in ASCII, whatever the locale.
TEST(RegistryStore, NamesCompareInAsciiWhateverTheLocale)
{
    TempFolder locales;
    const std::string made = MakeLocale(locales.path(), "tr_TR.UTF-8");
    ASSERT_EQ(made, "");
    ScopedEnv path("LOCPATH", locales.path().c_str());
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "tr_TR.UTF-8"), nullptr);
    const std::string after = sys::SetRegistryValue(
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\TARNWICK\\QUILLFEN]\n\"FIRSTRUN\"=dword:00000001\n", kKey,
        "FirstRun", kLine);
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(after,
              "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\TARNWICK\\QUILLFEN]\n\"FirstRun\"=dword:00000000\n");
}

// Every letter A-Z is the capital of its small letter, in key and value
// names alike, either way round; signs that lie 32 apart as letters do ('@'
// and '`', '[' and '{', ...) are not alike.
TEST(RegistryStore, EveryLetterComparesAlikeInEitherCase)
{
    // A store whose key ends in `keyEnd` holds a value whose name ends in
    // `nameEnd`, `value` its last digit.
    auto store = [](const std::string& keyEnd, const std::string& nameEnd, char value) {
        return "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Key" + keyEnd + "]\n\"Name" + nameEnd +
               "\"=dword:0000000" + value + "\n";
    };
    auto set = [](const std::string& text, const std::string& keyEnd, const std::string& nameEnd) {
        return sys::SetRegistryValue(text, "HKEY_LOCAL_MACHINE\\Software\\Key" + keyEnd, "Name" + nameEnd,
                                     "\"Name" + nameEnd + "\"=dword:00000000");
    };
    std::vector<std::pair<std::string, std::string>> alike;
    for (char upper = 'A'; upper <= 'Z'; ++upper) {
        const std::string big(1, upper), small(1, static_cast<char>(upper - 'A' + 'a'));
        alike.push_back({big, small});
        alike.push_back({small, big});
    }
    for (const auto& [stored, asked] : alike) {
        SCOPED_TRACE(stored + " stored, " + asked + " asked");
        EXPECT_EQ(set(store(stored, stored, '1'), asked, asked), store(stored, asked, '0'));
    }
    for (const auto& [stored, asked] : {std::pair{"@", "`"}, {"[", "{"}, {"^", "~"}, {"_", "\x7f"}}) {
        SCOPED_TRACE(std::string(stored) + " stored, " + asked + " asked");
        const std::string before = store("x", stored, '1');
        EXPECT_EQ(set(before, "x", asked), "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Keyx]\n\"Name" +
                                               std::string(stored) + "\"=dword:00000001\n\"Name" + asked +
                                               "\"=dword:00000000\n");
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

// What names the store folder may be a file: the reason is that it is no
// folder. A store that is a FIFO says so, and stays.
TEST_F(RegistryFunctions, TheReasonIsWhatTheStoreIs)
{
    fs::create_directories(folder);
    std::ofstream(folder / "file") << "not a folder";
    ::setenv("WINREG_ROOT", (folder / "file").c_str(), 1);
    errno = 0;
    EXPECT_NE(WriteFirstRun(), ERROR_SUCCESS);
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_EQ(ReadFile(folder / "file"), "not a folder");

    ::setenv("WINREG_ROOT", (folder / "store").c_str(), 1);
    fs::create_directories(folder / "store");
    ASSERT_EQ(mkfifo((folder / "store/HKEY_LOCAL_MACHINE.reg").c_str(), 0600), 0);
    errno = 0;
    EXPECT_NE(WriteFirstRun(), ERROR_SUCCESS);
    EXPECT_EQ(errno, base::kErrorIsFifo);
    EXPECT_TRUE(fs::is_fifo(folder / "store/HKEY_LOCAL_MACHINE.reg"));
}

// An ASCII text in code units of `Char`.
template <typename Char>
std::basic_string<Char> Widen(std::string_view ascii)
{
    return std::basic_string<Char>(ascii.begin(), ascii.end());
}

struct EncodedStore {
    const char* name;
    std::string before;
    std::string after;  // empty: refused (EILSEQ) and left as it is
};

// The store file before and after OK, in each encoding another tool may have
// written it. The registry editor's own export ("Version 5.00") is UTF-16
// with a byte-order mark: the value goes in as UTF-16, everything else stays,
// letters beyond ASCII and beyond the first plane too. A store that is no
// text of one encoding would be none at all with a line added: not whole
// UTF-16 after its mark, or NUL bytes, which no text of 8-bit characters
// holds and UTF-16 without a mark and UTF-32 do. That one stays as it is.
TEST_F(RegistryFunctions, AStoreKeepsItsEncodingOrIsLeftAsItIs)
{
    const std::u16string before =
        u"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\r\n"
        u"\"Name\"=\"Ærø \U0001F3AE\"\r\n\r\n";
    const std::u16string after = before +
                                 u"[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\r\n"
                                 u"\"FirstRun\"=dword:00000000\r\n\r\n";
    const std::string ascii = "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Other]\r\n\"A\"=\"x\"\r\n";
    const std::string utf8Mark = "\xEF\xBB\xBF";
    const EncodedStore stores[] = {
        {"UTF-16LE", Utf16Bytes(before, true), Utf16Bytes(after, true)},
        {"UTF-16BE", Utf16Bytes(before, false), Utf16Bytes(after, false)},
        {"UTF-8 with its mark", utf8Mark + ascii,
         utf8Mark + ascii +
             "\r\n[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]\r\n\"FirstRun\"=dword:00000000\r\n\r\n"},
        {"UTF-16 of an odd length", Utf16Bytes(before, true) + "x", ""},
        {"UTF-16 ending in a lone surrogate", Utf16Bytes(before, true) + std::string("\x00\xd8", 2), ""},
        {"UTF-16LE without a mark", CodeUnitBytes<char16_t>(Widen<char16_t>(ascii), true, false), ""},
        {"UTF-16BE without a mark", CodeUnitBytes<char16_t>(Widen<char16_t>(ascii), false, false), ""},
        {"UTF-32LE", CodeUnitBytes<char32_t>(Widen<char32_t>(ascii), true), ""},
        {"UTF-32BE", CodeUnitBytes<char32_t>(Widen<char32_t>(ascii), false), ""},
        {"8-bit text with a NUL in it",
         "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Other]\n\"A\"=\"x" + std::string(1, '\0') + "\"\n", ""},
    };
    const fs::path store = folder / "store/HKEY_LOCAL_MACHINE.reg";
    fs::create_directories(folder / "store");
    for (const EncodedStore& c : stores) {
        SCOPED_TRACE(c.name);
        WriteFile(store, c.before);
        errno = 0;
        if (c.after.empty()) {
            EXPECT_NE(WriteFirstRun(), ERROR_SUCCESS);
            EXPECT_EQ(errno, EILSEQ);
            EXPECT_EQ(ReadFile(store), c.before);
        } else {
            EXPECT_EQ(WriteFirstRun(), ERROR_SUCCESS);
            EXPECT_EQ(ReadFile(store), c.after);
            EXPECT_EQ(WriteFirstRun(), ERROR_SUCCESS);
            EXPECT_EQ(ReadFile(store), c.after) << "again";
        }
    }
}

// A password database whose entry gives a relative home (a broken one, or
// a service account's) names no store: none is made under the current
// folder, the game's.
TEST_F(RegistryFunctions, ARelativeHomeFromThePasswordDatabaseMakesNoStore)
{
    ::unsetenv("WINREG_ROOT");
    ScopedEnv noDataHome("XDG_DATA_HOME", nullptr);
    ScopedEnv noHome("HOME", nullptr);
    fs::create_directories(folder / "game/bin/linux");
    fs::current_path(folder / "game/bin/linux");
    g_passwordHome = "home/player";
    EXPECT_EQ(RegStoreFile(HKEY_LOCAL_MACHINE), "");
    EXPECT_NE(WriteFirstRun(), ERROR_SUCCESS);
    g_passwordHome = nullptr;
    fs::current_path(folder);
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(folder / "game"), fs::recursive_directory_iterator()),
              2)
        << "only bin/linux";
}

}  // namespace
