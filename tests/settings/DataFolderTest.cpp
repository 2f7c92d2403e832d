// Where the data folder is looked for: from the current folder, else from
// the program's own, and what the player is told when it is in neither.
#include <gtest/gtest.h>

#include "settings/DataFolder.h"
#include "tests/support/TempFolder.h"

namespace {

struct DataFolderCase {
    const char* name;
    bool currentHasData;
    bool programHasData;
    bool programKnown;
    const char* after;     // the current folder afterwards: "current", "program"; null: not found
    const char* lookedIn;  // with <temp> for the test's folder
};

TEST(DataFolder, FoundFromTheCurrentFolderElseFromTheProgramsOwn)
{
    const DataFolderCase cases[] = {
        {"started in bin/linux", true, true, true, "current", ""},
        {"started from elsewhere", false, true, true, "program", ""},
        {"another game's bin/linux", true, false, true, "current", ""},
        {"in neither", false, false, true, nullptr, "<temp>/elsewhere/data\n<temp>/game/data\n"},
        {"own folder unknown", false, false, false, nullptr, "<temp>/elsewhere/data\n"},
    };
    for (const DataFolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const fs::path root = fs::canonical(temp.path());
        const fs::path current = root / "elsewhere/bin/linux";
        const fs::path program = root / "game/bin/linux";
        fs::create_directories(current);
        fs::create_directories(program);
        if (c.currentHasData) fs::create_directories(root / "elsewhere/data");
        if (c.programHasData) fs::create_directories(root / "game/data");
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

}  // namespace
