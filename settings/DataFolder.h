// Where the game's data folder is. The program finds its data as
// "../../data/" from the current folder, which the game's bin/linux is when
// it is started from there. A program started from elsewhere (a desktop
// launcher, a store client that starts bin/linux/Config from the game's
// root) finds it from its own folder instead, as a Windows shortcut's
// "Start in" would have made that folder the current one.
#pragma once

#include <string>

#include "platform/sys/Path.h"

// Makes a folder from which "../../data/" is the game's data folder the
// current one: the current folder itself when its "../../data/" holds the
// game's profiles.xml, else `programFolder` when its does. A folder without
// the database is not the game's (a "data" folder of the player's own two
// levels up, or a game folder that lost it) and is left alone. False when
// neither has it (the current folder then stays); `lookedIn` then holds the
// absolute paths of the data folders looked for, one a line.
bool EnterDataFolder(const std::string& programFolder, std::string& lookedIn);

// Makes the data path `relative` absolute against the current folder into
// `absolute`, as the program fixes its two data files at start-up. A path
// that does not fit is never cut short and used: it would name some other
// file. Null when it fits; else the start-up failure's text (InitErrors.h),
// with `absolute` left as it was.
const char* MakeDataPathAbsolute(const char* relative, char (&absolute)[MAX_PATH]);
