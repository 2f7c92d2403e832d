#include "tests/e2e/InstalledGame.h"

#include <utility>

const char* const kAdapter =
    "vendor = 0x1002\n"
    "device = 0x4150\n"
    "description = RADEON 9600 Series\n"
    "memory = 128\n"
    "rates.800x600.32 = 60, 75, 85\n"
    "rates.1024x768.32 = 60, 75, 85\n"
    "rates.1280x1024.32 = 60, 75, 85\n"
    "antialias.32 = 4\n"
    "anisotropy = 16\n"
    "water = 1\n";

void InstalledGame::SetUp()
{
    if (!desktop.Unavailable().empty()) {
        GTEST_SKIP() << desktop.Unavailable();
    }
    fs::create_directories(bin);
    fs::create_directories(data);
    fs::create_directories(runtime);
    fs::create_directories(registry);
    // The player reaches the game and writes its data folder, the registry
    // store's folder and a runtime folder of its own, as after an install
    // into the player's home.
    fs::permissions(folder.path(), static_cast<fs::perms>(0755));
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    for (const fs::path& path : {data, registry, runtime}) {
        GiveToPlayer(path);
    }
    fs::copy_file(CONFIG_PROGRAM, bin / "Config");
    fs::copy_file(CONFIG_ENGINE, bin / fs::path(CONFIG_ENGINE).filename());
    fs::copy_file(CONFIG_PROFILES, data / "profiles.xml");
}

void InstalledGame::UseRenderer(const char* library, const char* adapter)
{
    fs::copy_file(library, bin / "D3D.dll");
    if (adapter) {
        WriteFile(bin / "adapter.txt", adapter);
    }
}

Program InstalledGame::Start(ProgramOptions options)
{
    return StartFrom(bin, "Config", std::move(options));
}

Program InstalledGame::StartFrom(const fs::path& folder, const std::string& executable, ProgramOptions options)
{
    options.asPlayer = true;
    return Program(folder, executable, registry, runtime, options);
}

::testing::AssertionResult InstalledGame::TypeIn(const std::string& title, const std::string& keys,
                                                 std::chrono::seconds timeout)
{
    const auto window = desktop.FindWindow(title, timeout);
    if (!window) {
        return ::testing::AssertionFailure() << "no window \"" << title << "\" appeared";
    }
    if (!desktop.Press(*window, keys)) {
        return ::testing::AssertionFailure() << "the window \"" << title << "\" never got the focus";
    }
    return ::testing::AssertionSuccess();
}

bool InstalledGame::Written() const
{
    return fs::exists(data / "config.ini") || fs::exists(registry / "HKEY_LOCAL_MACHINE.reg");
}

std::string InstalledGame::RegistryStore() const
{
    return ReadFile(registry / "HKEY_LOCAL_MACHINE.reg");
}
