// A game folder laid out as the install lays it out, in a folder of the
// test's own, with the scripted renderer as D3D.dll, and the real Config
// started from bin/linux on a virtual X server as a player who is not root.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/Desktop.h"
#include "tests/e2e/WindowTitles.h"
#include "tests/support/TempFolder.h"

// A mid-range adapter that offers every mode the program knows.
extern const char* const kAdapter;

class InstalledGame : public ::testing::Test {
protected:
    void SetUp() override;

    void UseRenderer(const char* library, const char* adapter = kAdapter);
    // Starts bin/linux/Config from bin/linux, as the game starts it.
    Program Start(ProgramOptions options = {});
    // Starts `executable` (a path from `folder`) with `folder` current, as a
    // desktop launcher or a store client may.
    Program StartFrom(const fs::path& folder, const std::string& executable, ProgramOptions options = {});

    // Waits for the window titled `title` (the sheet, a message box) and
    // types `keys` in it, as the player would; fails when no such window
    // appeared or it never got the focus.
    ::testing::AssertionResult TypeIn(const std::string& title, const std::string& keys,
                                      std::chrono::seconds timeout = std::chrono::seconds(20));

    bool Written() const;
    std::string RegistryStore() const;

    Desktop desktop;
    TempFolder folder;
    const fs::path bin = folder / "game/bin/linux";
    const fs::path data = folder / "game/data";
    const fs::path registry = folder / "winreg";
    const fs::path runtime = folder / "runtime";
};
