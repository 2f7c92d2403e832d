// A chip the game's maintainer adds to the game's own table of chips the
// week it comes out, before any of the drivers' tables lists it: the
// database made again with that row, the game folder's program shown that
// chip by the scripted renderer stores the record of its generation's
// profile, the one a chip of that generation the tables know gets.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/InstalledGame.h"

namespace {

using namespace std::chrono_literals;

// An adapter as the renderer describes it where Vulkan cannot be asked and
// the player's pci.ids does not know the chip yet: only its ids can reach a
// profile.
std::string Adapter(const std::string& vendor, const std::string& device, const std::string& description)
{
    return "vendor = 0x" + vendor + "\ndevice = 0x" + device + "\ndescription = " + description +
           "\nmemory = 8192\n"
           "rates.800x600.32 = 60\nrates.1024x768.32 = 60\nrates.1280x1024.32 = 60\n"
           "antialias.32 = 4\nanisotropy = 16\nwater = 1\n";
}

struct Chip {
    const char* generation;
    std::string adapter;  // the new chip
    std::string known;    // a chip of its generation the drivers' tables list
};

class NewChip : public InstalledGame {
protected:
    // Makes the game folder's database from the drivers' tables and the
    // game's own table of chips `chips`; its notes go to `notes`.
    int MakeDatabase(const fs::path& chips)
    {
        const std::string command = std::string("'") + CONFIG_PYTHON + "' '" + CONFIG_MAKE_PROFILES + "' '" +
                                    CONFIG_PROFILE_TABLES + "' --chips '" + chips.string() + "' -o '" +
                                    (data / "profiles.xml").string() + "' 2>'" + notes.string() + "'";
        return std::system(command.c_str());
    }

    // What OK stores on a first start in front of `adapter`.
    std::string Stored(const std::string& adapter)
    {
        fs::remove(data / "config.ini");
        WriteFile(bin / "adapter.txt", adapter);
        Program config = Start();
        if (!TypeIn(kSheetTitle, "Return") || config.WaitForExit(20s) != 0) {
            return "(no settings stored)";
        }
        return ReadFile(data / "config.ini");
    }

    const fs::path notes = folder / "notes";
};

TEST_F(NewChip, StoresItsGenerationsRecordOnceARowOfTheOwnTableNamesIt)
{
    if (!fs::exists(fs::path(CONFIG_PROFILE_TABLES) / "versions.txt")) {
        GTEST_SKIP() << "no drivers' tables in " << CONFIG_PROFILE_TABLES << " (scripts/fetch-tables.sh)";
    }
    UseRenderer(CONFIG_SCRIPTED_RENDERER, nullptr);
    const fs::path chips = folder / "chips.txt";
    WriteFile(chips, ReadFile(CONFIG_OWN_CHIPS) + ReadFile(CONFIG_NEW_CHIPS));
    ASSERT_EQ(MakeDatabase(chips), 0) << ReadFile(notes);

    const Chip newChips[] = {
        {"Blackwell", Adapter("10DE", "2F10", "NVIDIA Corporation Device 2f10"),
         Adapter("10DE", "2B85", "NVIDIA Corporation GB202 [GeForce RTX 5090]")},
        {"RDNA 3.5 APU", Adapter("1002", "1980", "Advanced Micro Devices, Inc. [AMD/ATI] Device 1980"),
         Adapter("1002", "150E", "Advanced Micro Devices, Inc. [AMD/ATI] Strix [Radeon 880M / 890M]")},
    };
    for (const Chip& chip : newChips) {
        SCOPED_TRACE(chip.generation);
        const std::string stored = Stored(chip.adapter);
        EXPECT_NE(stored.find("[Video]"), std::string::npos) << stored;
        EXPECT_EQ(stored, Stored(chip.known));
    }
    // Without its row the card reaches only its vendor's catch-all, whose
    // settings are not the newest cards' ones.
    ASSERT_EQ(MakeDatabase(CONFIG_OWN_CHIPS), 0) << ReadFile(notes);
    EXPECT_NE(Stored(newChips[0].adapter), Stored(newChips[0].known));
}

}  // namespace
