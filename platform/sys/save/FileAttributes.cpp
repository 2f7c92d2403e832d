#include "platform/sys/save/FileAttributes.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <optional>
#include <string>

namespace sys {

namespace {

// Extended attributes by name; the ACL is one of them
// ("system.posix_acl_access"), so copying them all copies it too.
using Attributes = std::map<std::string, std::string>;

// Asks `get` (a listxattr or getxattr call with the buffer and its size) for
// a text whose size may change between two calls: the size first, then the
// text, again while it keeps growing.
template <class Get>
std::optional<std::string> SizedText(Get get)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = get(nullptr, 0);
        if (size < 0) return std::nullopt;
        if (size == 0) return std::string();  // asked with no room, it would answer a size again
        std::string text(static_cast<std::size_t>(size), '\0');
        const ssize_t got = get(text.data(), text.size());
        if (got >= 0) {
            text.resize(static_cast<std::size_t>(got));
            return text;
        }
        if (errno != ERANGE) return std::nullopt;
    }
    return std::nullopt;
}

// Every extended attribute `list` names, with the value `get` gives. A file
// system without extended attributes has none.
template <class List, class Get>
std::optional<Attributes> ReadAttributes(List list, Get get)
{
    const std::optional<std::string> names = SizedText(list);
    if (!names) {
        if (errno == ENOTSUP) return Attributes{};
        return std::nullopt;
    }
    Attributes attributes;
    for (std::size_t start = 0; start < names->size();) {
        const std::string name = names->c_str() + start;
        start += name.size() + 1;
        if (name.empty()) continue;
        const auto value =
            SizedText([&](char* buffer, std::size_t size) { return get(name.c_str(), buffer, size); });
        if (!value) return std::nullopt;
        attributes.emplace(name, *value);
    }
    return attributes;
}

std::optional<Attributes> AttributesOf(const std::string& path)
{
    return ReadAttributes([&](char* buffer, std::size_t size) { return listxattr(path.c_str(), buffer, size); },
                          [&](const char* name, char* buffer, std::size_t size) {
                              return getxattr(path.c_str(), name, buffer, size);
                          });
}

std::optional<Attributes> AttributesOf(int fd)
{
    return ReadAttributes(
        [&](char* buffer, std::size_t size) { return flistxattr(fd, buffer, size); },
        [&](const char* name, char* buffer, std::size_t size) { return fgetxattr(fd, name, buffer, size); });
}

}  // namespace

bool CarryAttributes(const std::string& path, const struct stat& status, int fd)
{
    struct stat now {};
    if (fstat(fd, &now) != 0) return false;
    if ((now.st_uid != status.st_uid || now.st_gid != status.st_gid) &&
        fchown(fd, status.st_uid, status.st_gid) != 0)
        return false;

    const std::optional<Attributes> wanted = AttributesOf(path);
    const std::optional<Attributes> had = AttributesOf(fd);
    if (!wanted || !had) return false;
    for (const auto& [name, value] : *had)
        if (!wanted->contains(name) && fremovexattr(fd, name.c_str()) != 0) return false;
    for (const auto& [name, value] : *wanted) {
        const auto found = had->find(name);
        if ((found == had->end() || found->second != value) &&
            fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0)
            return false;
    }
    // After the ACL: with one, the group bits stand for its mask, which the
    // old file's mode already holds.
    if (fchmod(fd, status.st_mode & 07777) != 0) return false;

    // The system may quietly have left something out (a set-group-ID bit for
    // a group we are not in, a value it would not keep): only the same file
    // counts.
    if (fstat(fd, &now) != 0) return false;
    return now.st_uid == status.st_uid && now.st_gid == status.st_gid &&
           (now.st_mode & 07777) == (status.st_mode & 07777) && AttributesOf(fd) == wanted;
}

}  // namespace sys
