// Which file a save writes, and whether it may. The settings file's path may
// be a symbolic link (a player who keeps the file elsewhere): the file at the
// end of its chain is the one written, and the link stays a link. A file or
// folder whose owner's write bit is taken away is the player's "don't touch".
#pragma once

#include <sys/stat.h>

#include <string>

namespace sys {

// The folder `path` names its file in: "." for a bare name, "/" at the root.
std::string FolderOf(const std::string& path);
// The last part of `path`, the file's name in its folder.
std::string NameOf(const std::string& path);

// The file that is really replaced: `path` itself, or, when it is a symbolic
// link, the file at the end of the chain of links, whether or not that file
// exists yet. Replacing the link itself would cut the player's link. Empty
// when the chain loops or a link cannot be read.
std::string FinalTarget(const std::string& path);

// Why this user may not write `path`, whose status is `status`: 0 when it
// may. The superuser passes every access() check, so the owner's write bit
// is looked at as well: without it the file counts as read-only for
// everyone.
int WriteError(const std::string& path, const struct stat& status);

}  // namespace sys
