// The game's files by name, one place for the program, the profile tool and
// any other part that names them: the renderer library, the data folder as
// the program reaches it from the game's bin/linux, the two data files in
// it, and the largest data file that is read.
#pragma once

#include <cstddef>

#include "libs/base/JoinTexts.h"

// The renderer library, a file of that name beside the program.
inline constexpr char kRendererLibrary[] = "D3D.dll";

// The data folder, from the current folder the program is started in (the
// game's bin/linux).
inline constexpr char kDataFolder[] = "../../data";
inline constexpr char kConfigFileName[] = "config.ini";
inline constexpr char kProfilesFileName[] = "profiles.xml";

namespace game_files {
inline constexpr auto kConfigFile = base::JoinTexts(kDataFolder, "/", kConfigFileName);
inline constexpr auto kProfilesFile = base::JoinTexts(kDataFolder, "/", kProfilesFileName);
}  // namespace game_files

// The settings file and the profile database, from the current folder.
inline constexpr const char* kConfigFile = game_files::kConfigFile.data();
inline constexpr const char* kProfilesFile = game_files::kProfilesFile.data();

// The largest data file (settings or profile database) that is read: far
// above any real one, yet small enough that a file mistaken for one cannot
// exhaust the machine's memory. It also keeps lengths within the 32 bits the
// engine takes.
inline constexpr std::size_t kMaxDataFileMiB = 256;
inline constexpr std::size_t kMaxDataFileBytes = kMaxDataFileMiB << 20;
