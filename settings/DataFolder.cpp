#include "settings/DataFolder.h"

#include <filesystem>
#include <system_error>

#include "libs/base/GameFiles.h"
#include "settings/InitErrors.h"

namespace fs = std::filesystem;

namespace {

// "../../data/" from `folder`, made absolute as the data paths are: the
// ".." taken away textually.
fs::path DataFolderFrom(const fs::path& folder)
{
    return (folder / kDataFolder).lexically_normal();
}

// A folder named "data" two levels up may be anything of the player's; the
// game's own holds the profile database it ships.
bool IsGameData(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(path / kProfilesFileName, error);
}

}  // namespace

bool EnterDataFolder(const std::string& programFolder, std::string& lookedIn)
{
    std::string looked;
    std::error_code error;
    const fs::path current = fs::current_path(error);
    fs::path currentData;
    if (!error) {
        currentData = DataFolderFrom(current);
        if (IsGameData(currentData)) return true;
        looked += currentData.string() + "\n";
    }
    if (!programFolder.empty()) {
        const fs::path data = DataFolderFrom(programFolder);
        if (IsGameData(data)) {
            fs::current_path(programFolder, error);
            if (!error) return true;
        }
        if (data != currentData) looked += data.string() + "\n";
    }
    lookedIn = looked;
    return false;
}

const char* MakeDataPathAbsolute(const char* relative, char (&absolute)[MAX_PATH])
{
    const std::uint32_t length = GetFullPathNameA(relative, MAX_PATH, absolute, nullptr);
    if (length == 0) return kNoCurrentFolder;
    if (length >= MAX_PATH) return kDataPathTooLong;
    return nullptr;
}
