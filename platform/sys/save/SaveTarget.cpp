#include "platform/sys/save/SaveTarget.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <string>

namespace sys {

namespace {

constexpr int kMaxLinkHops = 40;  // as the kernel allows when it follows links

}  // namespace

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FinalTarget(const std::string& path)
{
    std::string current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat status {};
        if (lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
        std::string link(PATH_MAX, '\0');
        const ssize_t length = readlink(current.c_str(), link.data(), link.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= link.size()) return {};
        link.resize(static_cast<std::size_t>(length));
        current = link[0] == '/' ? link : FolderOf(current) + "/" + link;
    }
    return {};
}

int WriteError(const std::string& path, const struct stat& status)
{
    if ((status.st_mode & S_IWUSR) == 0) return EACCES;
    return access(path.c_str(), W_OK) == 0 ? 0 : errno;
}

}  // namespace sys
