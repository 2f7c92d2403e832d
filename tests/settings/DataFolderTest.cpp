// Where the data folder is looked for: from the current folder when it is
// the game's (it holds profiles.xml), else from the program's own when that
// one is, and what the player is told when it is in neither.
#include <cstring>

#include <gtest/gtest.h>

#include "libs/base/GameFiles.h"
#include "settings/DataFolder.h"
#include "tests/support/TempFolder.h"

namespace {

// What "../../data/" from a folder is.
enum class Data { None, PlayersOwn, Games };  // none; a folder; one with the game's profiles.xml

struct DataFolderCase {
    const char* name;
    Data current;
    Data program;
    bool programKnown;
    const char* after;     // the current folder afterwards: "current", "program"; null: not found
    const char* lookedIn;  // with <temp> for the test's folder
};

TEST(DataFolder, FoundFromTheCurrentFolderElseFromTheProgramsOwn)
{
    const DataFolderCase cases[] = {
        {"started in bin/linux", Data::Games, Data::Games, true, "current", ""},
        {"started from elsewhere", Data::None, Data::Games, true, "program", ""},
        {"another game's bin/linux", Data::Games, Data::None, true, "current", ""},
        // A store client starts bin/linux/Config from the game's root, two
        // levels below a folder of the player's that holds a "data" folder.
        {"a stray data folder two levels up", Data::PlayersOwn, Data::Games, true, "program", ""},
        // A data folder counts only with the game's database in it.
        {"the game's database missing", Data::PlayersOwn, Data::PlayersOwn, true, nullptr,
         "<temp>/elsewhere/data\n<temp>/game/data\n"},
        {"only a stray data folder", Data::PlayersOwn, Data::None, true, nullptr,
         "<temp>/elsewhere/data\n<temp>/game/data\n"},
        {"only the program's, without a database", Data::None, Data::PlayersOwn, true, nullptr,
         "<temp>/elsewhere/data\n<temp>/game/data\n"},
        {"a stray data folder, own folder unknown", Data::PlayersOwn, Data::None, false, nullptr,
         "<temp>/elsewhere/data\n"},
        {"in neither", Data::None, Data::None, true, nullptr, "<temp>/elsewhere/data\n<temp>/game/data\n"},
        {"own folder unknown", Data::None, Data::None, false, nullptr, "<temp>/elsewhere/data\n"},
    };
    for (const DataFolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const fs::path root = fs::canonical(temp.path());
        const fs::path current = root / "elsewhere/bin/linux";
        const fs::path program = root / "game/bin/linux";
        fs::create_directories(current);
        fs::create_directories(program);
        for (const auto& [data, kind] :
             {std::pair{root / "elsewhere/data", c.current}, {root / "game/data", c.program}}) {
            if (kind != Data::None) fs::create_directories(data);
            if (kind == Data::Games) WriteFile(data / "profiles.xml", "<Profiles/>");
        }
        fs::current_path(current);

        std::string lookedIn;
        EXPECT_EQ(EnterDataFolder(c.programKnown ? program.string() : "", lookedIn), c.after != nullptr);
        const std::string after = c.after == nullptr ? "current" : c.after;
        EXPECT_EQ(fs::current_path(), after == "current" ? current : program);
        std::string expected = c.lookedIn;
        for (std::size_t at; (at = expected.find("<temp>")) != std::string::npos;)
            expected.replace(at, 6, root.string());
        EXPECT_EQ(lookedIn, expected);
    }
}

// A data path is made absolute whole, or refused with the start-up failure's
// text and nothing written: a cut path would name another file.
TEST(DataFolder, DataPathMadeAbsoluteWholeOrRefused)
{
    enum class Current { Short, Deep, Removed };
    const struct {
        const char* name;
        Current current;
        const char* failure;  // null: made absolute
    } cases[] = {
        {"in bin/linux", Current::Short, nullptr},
        {"a path over 259 bytes", Current::Deep, "Path of the data folder is too long"},
        {"no current folder", Current::Removed, "Cannot find the current folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const fs::path root = fs::canonical(temp.path());
        const fs::path current = c.current == Current::Deep
                                     ? root / std::string(120, 'g') / std::string(120, 'h') / "bin/linux"
                                     : root / "game/bin/linux";
        fs::create_directories(current);
        fs::current_path(current);
        if (c.current == Current::Removed) fs::remove(current);

        char absolute[MAX_PATH];
        std::memset(absolute, 'x', sizeof absolute);
        const char* failure = MakeDataPathAbsolute(kConfigFile, absolute);
        if (c.failure == nullptr) {
            EXPECT_EQ(failure, nullptr);
            EXPECT_STREQ(absolute, (root / "game/data/config.ini").c_str());
        } else {
            EXPECT_STREQ(failure, c.failure);
            EXPECT_EQ(std::string(absolute, sizeof absolute), std::string(sizeof absolute, 'x'));
        }
    }
}

}  // namespace
