#include "platform/sys/save/TemporaryFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>

namespace sys {

namespace {

constexpr int kNameAttempts = 100;
// What follows the file's name in a temporary file's name, before the
// random letters: a word no other tool puts there.
constexpr std::string_view kTemporaryTag = ".saving-";
constexpr std::size_t kSuffixLength = 12;
// A temporary file younger than this may be one a save has only just made
// and not yet locked: it is never taken for a leftover.
constexpr time_t kLeftoverAge = 10 * 60;

bool IsSuffixByte(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Whether `entry` is a name this writer gives its temporary files for
// `prefix` (".config.ini.saving-"): the prefix and twelve letters or digits.
bool IsTemporaryName(std::string_view entry, std::string_view prefix)
{
    return entry.size() == prefix.size() + kSuffixLength && entry.starts_with(prefix) &&
           std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(prefix.size()), entry.end(), IsSuffixByte);
}

// Twelve random letters and digits, for a temporary name no one else uses.
std::string RandomSuffix()
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[kSuffixLength] = {};
    if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        // No entropy at hand: the time and process id still differ between
        // attempts well enough, and O_EXCL catches any clash.
        static std::uint64_t counter = 0;
        std::uint64_t state =
            static_cast<std::uint64_t>(getpid()) << 32 ^ static_cast<std::uint64_t>(time(nullptr));
        state += ++counter;
        for (unsigned char& byte : random) {
            state = state * 6364136223846793005u + 1442695040888963407u;
            byte = static_cast<unsigned char>(state >> 56);
        }
    }
    std::string suffix;
    for (unsigned char byte : random)
        suffix += kAlphabet[byte % (sizeof kAlphabet - 1)];
    return suffix;
}

}  // namespace

std::string TemporaryPrefix(const std::string& name)
{
    return "." + name + std::string(kTemporaryTag);
}

// A save in progress holds a lock on its temporary file for as long as it
// has a name, so one running at the same time keeps its file.
void RemoveLeftovers(const std::string& folder, const std::string& prefix)
{
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return;
    const int dirFd = dirfd(dir);
    const time_t now = time(nullptr);
    while (const dirent* entry = readdir(dir)) {
        if (!IsTemporaryName(entry->d_name, prefix)) continue;
        const int fd = openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) continue;
        struct stat status {};
        if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == geteuid() &&
            status.st_nlink == 1 && now - status.st_mtime >= kLeftoverAge && flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlinkat(dirFd, entry->d_name, 0);
        close(fd);
    }
    closedir(dir);
}

int MakeTemporary(const std::string& folder, const std::string& path, mode_t mode, int& fd, std::string& name)
{
    // Unnamed until Commit where the file system allows it, so that a save
    // killed on the way leaves nothing behind. It gets its name through
    // /proc, so that has to be there too.
    if (access("/proc/self/fd", X_OK) == 0) {
        const int unnamed = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
        if (unnamed >= 0) {
            // Locked before it has a name: no clean-up can take it for a
            // leftover at any moment.
            (void)flock(unnamed, LOCK_EX | LOCK_NB);
            fd = unnamed;
            name.clear();
            return 0;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR) return errno;
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string candidate = path + RandomSuffix();
        const int named = open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (named < 0) {
            if (errno == EEXIST) continue;
            return errno;
        }
        if (flock(named, LOCK_EX | LOCK_NB) != 0) {
            // A clean-up opened it in the moment before the lock: it is
            // dropped for another name, never written unlocked.
            close(named);
            unlink(candidate.c_str());
            continue;
        }
        fd = named;
        name = std::move(candidate);
        return 0;
    }
    return EEXIST;
}

int NameTemporary(int fd, const std::string& path, std::string& name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string candidate = path + RandomSuffix();
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            name = std::move(candidate);
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

}  // namespace sys
