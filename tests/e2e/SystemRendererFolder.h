// A game folder with the game's own renderer and its Vulkan helper, in a
// folder of the test's own, on a virtual X server of its own.
#pragma once

#include <filesystem>
#include <string>

#include "tests/e2e/Desktop.h"
#include "tests/e2e/WindowTitles.h"
#include "tests/support/TempFolder.h"

class SystemRendererFolder {
protected:
    void LayOut()
    {
        for (const fs::path& dir : {bin, data, runtime, drivers})
            fs::create_directories(dir);
        fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
        for (const char* file : {CONFIG_PROGRAM, CONFIG_ENGINE, CONFIG_SYSTEM_RENDERER, CONFIG_VULKAN_PROBE})
            fs::copy_file(file, bin / fs::path(file).filename());
        fs::copy_file(CONFIG_PROFILES, data / "profiles.xml");
    }

    Desktop desktop;
    TempFolder folder;
    const fs::path bin = folder / "game/bin/linux";
    const fs::path data = folder / "game/data";
    const fs::path runtime = folder / "runtime";
    const fs::path drivers = folder / "drivers";
};
