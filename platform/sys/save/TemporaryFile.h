// The new file of a save that replaces the target, made in the target's
// folder so that the final rename never crosses file systems. Where the file
// system allows it, it has no name until Commit (a save killed on the way
// leaves nothing); otherwise, and from Commit to the rename, it is
// ".<name>.saving-" and twelve letters or digits, a name no other tool
// makes, and the save holds it locked for as long as it has that name. A
// process killed between naming and renaming leaves it behind; a later save
// into that folder removes such a leftover only when it can be nothing else.
#pragma once

#include <sys/types.h>

#include <string>

namespace sys {

// Where the names of the temporary files for the file `name` start, without
// their folder: ".config.ini.saving-".
std::string TemporaryPrefix(const std::string& name);

// Removes the temporary files that saves killed before they finished left
// in `folder`, and only what can be nothing else: names this writer makes
// for `prefix` (TemporaryPrefix), regular files of this user with no other
// name, old enough that no save is still making them, and not locked. Files
// of any other name are never touched.
void RemoveLeftovers(const std::string& folder, const std::string& prefix);

// Makes the temporary file in `folder` with `mode`, open for reading and
// writing and locked: unnamed where the file system allows it (`name` then
// empty), else named `path` (the folder and the prefix) and twelve random
// letters or digits. 0 with `fd` and `name` set, or the system's error
// number.
int MakeTemporary(const std::string& folder, const std::string& path, mode_t mode, int& fd, std::string& name);

// Gives the unnamed temporary file `fd` its name, `path` and twelve random
// letters or digits, already locked. 0 with `name` set, or the system's
// error number.
int NameTemporary(int fd, const std::string& path, std::string& name);

}  // namespace sys
