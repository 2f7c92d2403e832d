// What makes a file the player's besides its bytes: its owner, its group, its
// permission bits, its ACL and its other extended attributes. A file that
// takes another's place must carry all of them, or the swap would quietly
// hand the file to someone else or open it to more people than before.
#pragma once

#include <sys/stat.h>

#include <string>

namespace sys {

// Gives the open file `fd` the owner, group, permission bits and extended
// attributes (the ACL among them) of the file at `path`, whose status is
// `status`, and takes away those it has and `path` lacks (an ACL inherited
// from the folder). True only when `fd` then carries exactly what `path`
// does; false when any of them could not be read or given, `fd` then holding
// some of them.
bool CarryAttributes(const std::string& path, const struct stat& status, int fd);

}  // namespace sys
