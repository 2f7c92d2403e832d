// OK as a player who is not root meets it when the settings cannot all be
// written: the program says so in a box and ends with status 1, and never
// claims the settings were made; a settings file of any size keeps its lines.
// And a start without a display: one line, status 1, no core dump.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/InstalledGame.h"

namespace {

using namespace std::chrono_literals;

const std::string kPlayersFile = "; the player's\n[Video]\nXRes=1024\nYRes=768\n";

struct SaveCase {
    const char* name;
    std::function<void(const fs::path& data, const fs::path& registry)> prepare;
    bool box;       // a warning box tells that something was not written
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
        ASSERT_TRUE(TypeIn(kMessageTitle, "Return"));
    }
    EXPECT_EQ(config.WaitForExit(20s), c.box ? 1 : 0);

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

INSTANTIATE_TEST_SUITE_P(
    Player, SaveOutcome,
    ::testing::Values(SaveCase{"ReadOnlySettingsFile",
                               [](const fs::path& data, const fs::path&) {
                                   fs::permissions(data / "config.ini", static_cast<fs::perms>(0444));
                               },
                               true, false, false},
                      // A system-wide install that hands the player just this file.
                      SaveCase{"ReadOnlyFolderWithAWritableFile",
                               [](const fs::path& data, const fs::path&) {
                                   if (RunsAsRoot()) {
                                       ASSERT_EQ(chown(data.c_str(), 0, 0), 0);
                                   }
                                   fs::permissions(data, static_cast<fs::perms>(0755));
                               },
                               false, true, true},
                      SaveCase{"NoDataFolder", [](const fs::path& data, const fs::path&) { fs::remove_all(data); },
                               true, false, false},
                      SaveCase{"RegistryStoreNotWritable",
                               [](const fs::path&, const fs::path& registry) {
                                   if (RunsAsRoot()) {
                                       ASSERT_EQ(chown(registry.c_str(), 0, 0), 0);
                                   }
                                   fs::permissions(registry, static_cast<fs::perms>(0555));
                               },
                               true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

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
    struct Case {
        const char* name;
        std::optional<std::string> display;
        const char* says;
    };
    const Case cases[] = {
        {"no DISPLAY", std::nullopt, "no display to show the settings on"},
        {"unreachable DISPLAY", ":9999", "could not be started on DISPLAY=\":9999\""},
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
