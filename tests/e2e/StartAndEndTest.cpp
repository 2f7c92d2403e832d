// The installed program as the player meets it: a game folder laid out as
// the install lays it out, with the scripted renderer as D3D.dll, Config
// started from bin/linux on a virtual X server, and the keys pressed.
#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/InstalledGame.h"

namespace {

using namespace std::chrono_literals;

TEST_F(InstalledGame, OkWritesTheSettingsFileAndFirstRun)
{
    UseRenderer(CONFIG_SCRIPTED_RENDERER);
    Program config = Start();
    ASSERT_TRUE(TypeIn(kSheetTitle, "Return"));
    EXPECT_EQ(config.WaitForExit(20s), 0);

    const std::string settings = ReadFile(data / "config.ini");
    EXPECT_NE(settings.find("[Video]"), std::string::npos) << settings;
    EXPECT_NE(settings.find("[Audio]"), std::string::npos) << settings;
    const std::string store = RegistryStore();
    EXPECT_NE(store.find("[HKEY_LOCAL_MACHINE\\Software\\Tarnwick\\Quillfen]"), std::string::npos) << store;
    EXPECT_NE(store.find("\"FirstRun\"=dword:00000000"), std::string::npos) << store;
}

TEST_F(InstalledGame, CancelWritesNothingAfterVisitingBothTabs)
{
    UseRenderer(CONFIG_SCRIPTED_RENDERER);
    Program config = Start();
    const auto sheet = desktop.FindWindow(kSheetTitle, 20s);
    ASSERT_TRUE(sheet) << "no settings sheet appeared";
    EXPECT_TRUE(desktop.Press(*sheet, "ctrl+Tab"));
    EXPECT_TRUE(desktop.Press(*sheet, "Escape"));
    EXPECT_EQ(config.WaitForExit(20s), 0);
    EXPECT_FALSE(Written());
}

struct Failure {
    const char* name;
    const char* renderer;  // null: no D3D.dll at all
    const char* adapter;
    bool noData = false;  // no data folder, from here or from the program's own folder
};

// Each start-up failure shows its message box, captioned with the program's
// name, instead of the sheet; pressing OK ends the program with status 1
// (so that a launcher can tell it from Cancel), having written nothing. An
// adapter with none of the three modes ends it the same way, and so does a
// game folder without its data folder.
TEST_F(InstalledGame, EachStartUpFailureShowsItsMessageAndWritesNothing)
{
    const Failure failures[] = {
        {"no D3D.dll", nullptr, nullptr},
        {"no CreateRendererDescriptor", CONFIG_NO_EXPORT_RENDERER, nullptr},
        {"no descriptor", CONFIG_NULL_DESCRIPTOR_RENDERER, nullptr},
        {"no screen mode", CONFIG_SCRIPTED_RENDERER, "description = Without modes\n"},
        {"no data folder", CONFIG_SCRIPTED_RENDERER, kAdapter, true},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.name);
        fs::remove(bin / "D3D.dll");
        fs::remove(bin / "adapter.txt");
        if (failure.renderer) {
            UseRenderer(failure.renderer, failure.adapter);
        }
        if (failure.noData) {
            fs::remove_all(data);
        }
        Program config = Start();
        const auto message = desktop.FindWindow(kMessageTitle, 20s);
        ASSERT_TRUE(message) << "no message box appeared";
        EXPECT_FALSE(desktop.HasWindow(kSheetTitle));
        EXPECT_TRUE(desktop.Press(*message, "Return"));
        EXPECT_EQ(config.WaitForExit(20s), 1);
        EXPECT_FALSE(Written());
    }
}

// A renderer library that can start asking the hardware before it is asked
// is prepared first thing, before the window system starts, and its
// descriptor asked for afterwards, as ever.
TEST_F(InstalledGame, TheRendererIsPreparedBeforeTheWindowSystemStarts)
{
    UseRenderer(CONFIG_PREPARED_RENDERER);
    const fs::path record = runtime / "renderer-record";
    ProgramOptions options;
    options.environment = {{"RENDERER_RECORD", record.string()}};
    Program config = Start(options);
    const auto message = desktop.FindWindow(kMessageTitle, 20s);
    ASSERT_TRUE(message) << "no message box appeared";
    EXPECT_TRUE(desktop.Press(*message, "Return"));
    EXPECT_EQ(config.WaitForExit(20s), 1);
    EXPECT_EQ(ReadFile(record), "prepared first\ndescriptor asked for\n");
}

}  // namespace
