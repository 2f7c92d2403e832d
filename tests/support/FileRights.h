// A file's rights beyond its mode, as tests set and compare them: its ACL,
// written as setfacl writes it ("u::rw-,u:1001:rw-,g::r--,m::rw-,o::---"),
// and its extended attributes; and ids of users and groups this machine does
// not have, for the files of "another user".
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>

// Gives `path` the access ACL `text` (or, for a folder and `folderDefault`,
// the default ACL new files in it inherit). False when the file system
// takes no ACL.
bool SetAcl(const std::filesystem::path& path, const char* text, bool folderDefault = false);
// The access ACL in its long text form, one entry a line, users and groups by
// their ids (whatever names this machine gives them); empty when the file
// has none beyond its mode.
std::string AclOf(const std::filesystem::path& path);
// The extended attribute `name` of `path`, byte for byte; empty when absent.
std::string AttributeOf(const std::filesystem::path& path, const char* name);
// Sets it; false when the file system takes none.
bool SetAttribute(const std::filesystem::path& path, const char* name, const std::string& value);

// Status as stat gives it (all zero when the file is missing).
struct stat StatusOf(const std::filesystem::path& path);

// The lowest user id from `from` on that no user of this machine has, and
// the same for groups. A file may be given to any id, named or not.
uid_t UnusedUserId(uid_t from = 1000);
gid_t UnusedGroupId(gid_t from = 1000);
