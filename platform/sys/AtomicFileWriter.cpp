#include "platform/sys/AtomicFileWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/sys/FileRead.h"

namespace sys {

namespace {

constexpr int kMaxLinkHops = 40;  // as the kernel allows when it follows links
constexpr int kNameAttempts = 100;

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

// The file that is really replaced: `path` itself, or, when it is a symbolic
// link, the file at the end of the chain of links, whether or not that file
// exists yet. Replacing the link itself would cut the player's link. Empty
// when the chain loops or a link cannot be read.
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

// Why this user may not write `path`: 0 when it may. A player marks a file
// or folder "don't touch" by taking its write bit away. The superuser passes
// every access() check, so the owner's write bit is looked at as well:
// without it the file counts as read-only for everyone.
int WriteError(const std::string& path, const struct stat& status)
{
    if ((status.st_mode & S_IWUSR) == 0) return EACCES;
    return access(path.c_str(), W_OK) == 0 ? 0 : errno;
}

constexpr std::size_t kSuffixLength = 6;

bool IsSuffixByte(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Whether `entry` is a name this writer gives its temporary files for
// `prefix` (".config.ini."): the prefix and six letters or digits.
bool IsTemporaryName(std::string_view entry, std::string_view prefix)
{
    return entry.size() == prefix.size() + kSuffixLength && entry.starts_with(prefix) &&
           std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(prefix.size()), entry.end(), IsSuffixByte);
}

// Removes the temporary files that saves killed before they finished left
// in `folder`: names this writer makes for `prefix`, regular files of this
// user, and not locked. A save in progress holds a lock on its temporary
// file, so one running at the same time keeps its file.
void RemoveLeftovers(const std::string& folder, const std::string& prefix)
{
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return;
    const int dirFd = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        if (!IsTemporaryName(entry->d_name, prefix)) continue;
        const int fd = openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) continue;
        struct stat status {};
        if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == geteuid() &&
            flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlinkat(dirFd, entry->d_name, 0);
        close(fd);
    }
    closedir(dir);
}

// Six random letters and digits, for a temporary name no one else uses.
std::string RandomSuffix()
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[kSuffixLength] = {};
    if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        // No entropy at hand: the time and process id still differ between
        // attempts well enough, and O_EXCL catches any clash.
        static unsigned counter = 0;
        const unsigned seed =
            static_cast<unsigned>(getpid()) * 2654435761u + ++counter + static_cast<unsigned>(time(nullptr));
        for (std::size_t i = 0; i < sizeof random; ++i)
            random[i] = static_cast<unsigned char>(seed >> (i * 5));
    }
    std::string suffix;
    for (unsigned char byte : random)
        suffix += kAlphabet[byte % (sizeof kAlphabet - 1)];
    return suffix;
}

// The mode a newly created file gets: 0666 less the process's umask.
mode_t NewFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes a rename in `folder` survive a power cut. Best effort: the rename
// has happened either way.
void SyncFolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

AtomicFileWriter::~AtomicFileWriter()
{
    Abandon();
}

bool AtomicFileWriter::Fail(int error)
{
    Abandon();
    m_nError = error != 0 ? error : EIO;
    return false;
}

bool AtomicFileWriter::Open(const char* path)
{
    Abandon();
    m_nError = 0;
    if (path == nullptr || *path == '\0') return Fail(ENOENT);

    const std::string target = FinalTarget(path);
    if (target.empty()) return Fail(ELOOP);
    const std::string folder = FolderOf(target);

    struct stat folderStatus {};
    if (stat(folder.c_str(), &folderStatus) != 0) return Fail(errno);
    if (!S_ISDIR(folderStatus.st_mode)) return Fail(ENOTDIR);

    mode_t mode = NewFileMode();
    struct stat targetStatus {};
    const bool exists = stat(target.c_str(), &targetStatus) == 0;
    if (exists) {
        // Only a regular file is replaced: a folder, device or FIFO under the
        // settings file's name is not ours to swap for a file.
        if (!S_ISREG(targetStatus.st_mode)) return Fail(KindError(targetStatus.st_mode));
        if (const int error = WriteError(target, targetStatus)) return Fail(error);
        mode = targetStatus.st_mode & 07777;
    } else if (errno != ENOENT) {
        return Fail(errno);
    }

    int folderError = WriteError(folder, folderStatus);
    if (folderError == 0 && access(folder.c_str(), X_OK) != 0) folderError = errno;
    if (folderError == 0) {
        const std::string prefix = "." + NameOf(target) + ".";
        RemoveLeftovers(folder, prefix);
        for (int attempt = 0; attempt < kNameAttempts && m_fd < 0; ++attempt) {
            std::string candidate = folder + "/" + prefix + RandomSuffix();
            m_fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (m_fd >= 0)
                m_temporary = std::move(candidate);
            else if (errno != EEXIST)
                break;
        }
        if (m_fd < 0) folderError = errno;
    }
    if (m_fd < 0) {
        // The folder takes no new file (a system-wide install that hands
        // the player just this file): the file itself is written in place.
        if (!exists || (folderError != EACCES && folderError != EPERM)) return Fail(folderError);
        m_fd = open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
        if (m_fd < 0) return Fail(errno);
        struct stat opened {};
        if (fstat(m_fd, &opened) != 0) return Fail(errno);
        if (!S_ISREG(opened.st_mode)) return Fail(KindError(opened.st_mode));
        m_bInPlace = true;
        m_target = target;
        return true;
    }
    // A save in progress holds this lock; RemoveLeftovers leaves its file alone.
    (void)flock(m_fd, LOCK_EX | LOCK_NB);

    // The new file takes the old one's owner (when we may give it) and mode,
    // so that a save by another user does not lock the player out.
    if (exists && (targetStatus.st_uid != geteuid() || targetStatus.st_gid != getegid()))
        (void)fchown(m_fd, targetStatus.st_uid, targetStatus.st_gid);
    if (fchmod(m_fd, mode) != 0) return Fail(errno);
    m_target = target;
    return true;
}

bool AtomicFileWriter::Write(const void* data, std::size_t size)
{
    if (m_fd < 0 || m_nError != 0) return false;
    if (m_bInPlace) {
        // Kept until Commit, so that the file is touched only once the whole
        // text is known.
        m_pending.append(static_cast<const char*>(data), size);
        return true;
    }
    if (!WriteAll(m_fd, static_cast<const char*>(data), size)) {
        m_nError = errno != 0 ? errno : EIO;
        return false;
    }
    return true;
}

bool AtomicFileWriter::Commit()
{
    if (m_fd < 0) {
        if (m_nError == 0) m_nError = EBADF;
        return false;
    }
    if (m_nError != 0) return Fail(m_nError);
    if (m_bInPlace) {
        if (lseek(m_fd, 0, SEEK_SET) != 0 || !WriteAll(m_fd, m_pending.data(), m_pending.size()) ||
            ftruncate(m_fd, static_cast<off_t>(m_pending.size())) != 0 || fsync(m_fd) != 0)
            return Fail(errno);
        const int fd = m_fd;
        m_fd = -1;
        m_pending.clear();
        return close(fd) == 0 || Fail(errno);
    }
    if (fsync(m_fd) != 0) return Fail(errno);
    // Renamed while still open and locked, so that no other save takes the
    // file for a leftover in between.
    if (rename(m_temporary.c_str(), m_target.c_str()) != 0) return Fail(errno);
    m_temporary.clear();
    close(m_fd);  // every byte is on disk already
    m_fd = -1;
    SyncFolder(FolderOf(m_target));
    return true;
}

void AtomicFileWriter::Abandon()
{
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.empty()) {
        unlink(m_temporary.c_str());
        m_temporary.clear();
    }
    m_pending.clear();
    m_bInPlace = false;
}

}  // namespace sys
