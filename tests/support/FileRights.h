// A file's rights beyond its mode, as tests set and compare them: its ACL,
// written as setfacl writes it ("u::rw-,u:1001:rw-,g::r--,m::rw-,o::---"),
// and its extended attributes.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>

// Gives `path` the access ACL `text` (or, for a folder and `folderDefault`,
// the default ACL new files in it inherit). False when the file system
// takes no ACL.
bool SetAcl(const std::filesystem::path& path, const char* text, bool folderDefault = false);
// The access ACL in its long text form, one entry a line; empty when the
// file has none beyond its mode.
std::string AclOf(const std::filesystem::path& path);
// The extended attribute `name` of `path`, byte for byte; empty when absent.
std::string AttributeOf(const std::filesystem::path& path, const char* name);
// Sets it; false when the file system takes none.
bool SetAttribute(const std::filesystem::path& path, const char* name, const std::string& value);

// A user id the password database does not know on this machine, found at
// run time: an ACL entry for it prints as the number.
uid_t FreeUid();

// Status as stat gives it (all zero when the file is missing).
struct stat StatusOf(const std::filesystem::path& path);
