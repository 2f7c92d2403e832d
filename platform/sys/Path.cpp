#include "platform/sys/Path.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The current directory, or empty when it cannot be had (removed, no rights).
std::string CurrentDirectory()
{
    std::string result;
    if (char* cwd = getcwd(nullptr, 0)) {
        result = cwd;
        std::free(cwd);
    }
    return result;
}

// "/a/./b//c/../d" -> "/a/b/d". Purely textual: the file need not exist, and
// ".." above the root stays at the root.
std::string Normalise(std::string_view absolute)
{
    std::vector<std::string_view> parts;
    while (!absolute.empty()) {
        std::size_t slash = absolute.find('/');
        std::string_view part = absolute.substr(0, slash);
        absolute.remove_prefix(slash == std::string_view::npos ? absolute.size() : slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    if (parts.empty()) return "/";
    std::string result;
    for (std::string_view part : parts) {
        result += '/';
        result += part;
    }
    return result;
}

}  // namespace

std::uint32_t GetFullPathNameA(const char* fileName, std::uint32_t bufferLength, char* buffer, char** filePart)
{
    if (fileName == nullptr || *fileName == '\0') return 0;

    std::string joined;
    if (fileName[0] != '/') {
        joined = CurrentDirectory();
        if (joined.empty()) return 0;
        joined += '/';
    }
    joined += fileName;
    const std::string full = Normalise(joined);

    if (full.size() + 1 > UINT32_MAX) return 0;
    const auto needed = static_cast<std::uint32_t>(full.size() + 1);
    if (buffer == nullptr || bufferLength < needed) return needed;

    std::memcpy(buffer, full.c_str(), needed);
    if (filePart != nullptr) {
        // The root has no last component.
        const std::size_t lastSlash = full.rfind('/');
        *filePart = full.size() == 1 ? nullptr : buffer + lastSlash + 1;
    }
    return needed - 1;
}
