#include "platform/sys/AtomicFile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>
#include <string>

namespace sys {

namespace {

constexpr int kMaxLinkHops = 40;  // as the kernel allows when it follows links
constexpr int kNameAttempts = 100;

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file that is really replaced: `path` itself, or, when it is a symbolic
// link, the file at the end of the chain of links, whether or not that file
// exists yet. Replacing the link itself would cut the player's link. Empty
// when the chain loops or a link cannot be read.
std::string FinalTarget(const std::string& path) {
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

// A player marks a file or folder "don't touch" by taking its write bit
// away. The superuser passes every access() check, so the owner's write bit
// is looked at as well: without it the file counts as read-only for everyone.
bool MayWrite(const std::string& path, const struct stat& status) {
    return (status.st_mode & S_IWUSR) != 0 && access(path.c_str(), W_OK) == 0;
}

// Six random letters and digits, for a temporary name no one else uses.
std::string RandomSuffix() {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[6] = {};
    if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        // No entropy at hand: the time and process id still differ between
        // attempts well enough, and O_EXCL catches any clash.
        static unsigned counter = 0;
        const unsigned seed = static_cast<unsigned>(getpid()) * 2654435761u + ++counter +
                              static_cast<unsigned>(time(nullptr));
        for (std::size_t i = 0; i < sizeof random; ++i)
            random[i] = static_cast<unsigned char>(seed >> (i * 5));
    }
    std::string suffix;
    for (unsigned char byte : random) suffix += kAlphabet[byte % (sizeof kAlphabet - 1)];
    return suffix;
}

// The mode a newly created file gets: 0666 less the process's umask.
mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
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
void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

AtomicFileWriter::~AtomicFileWriter() { Abandon(); }

bool AtomicFileWriter::Open(const char* path) {
    Abandon();
    if (path == nullptr || *path == '\0') return false;

    const std::string target = FinalTarget(path);
    if (target.empty()) return false;
    const std::string folder = FolderOf(target);

    struct stat folderStatus {};
    if (stat(folder.c_str(), &folderStatus) != 0 || !S_ISDIR(folderStatus.st_mode) ||
        !MayWrite(folder, folderStatus) || access(folder.c_str(), X_OK) != 0)
        return false;

    mode_t mode = NewFileMode();
    struct stat targetStatus {};
    const bool exists = stat(target.c_str(), &targetStatus) == 0;
    if (exists) {
        // Only a regular file is replaced: a folder, device or FIFO under the
        // settings file's name is not ours to swap for a file.
        if (!S_ISREG(targetStatus.st_mode) || !MayWrite(target, targetStatus)) return false;
        mode = targetStatus.st_mode & 07777;
    } else if (errno != ENOENT) {
        return false;
    }

    const std::string prefix = folder + "/." + NameOf(target) + ".";
    for (int attempt = 0; attempt < kNameAttempts && m_fd < 0; ++attempt) {
        std::string candidate = prefix + RandomSuffix();
        m_fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd >= 0)
            m_temporary = std::move(candidate);
        else if (errno != EEXIST)
            return false;
    }
    if (m_fd < 0) return false;

    // The new file takes the old one's owner (when we may give it) and mode,
    // so that a save by another user does not lock the player out.
    if (exists && (targetStatus.st_uid != geteuid() || targetStatus.st_gid != getegid()))
        (void)fchown(m_fd, targetStatus.st_uid, targetStatus.st_gid);
    if (fchmod(m_fd, mode) != 0) {
        Abandon();
        return false;
    }
    m_target = target;
    m_bFailed = false;
    return true;
}

bool AtomicFileWriter::Write(const void* data, std::size_t size) {
    if (m_fd < 0 || m_bFailed) return false;
    if (!WriteAll(m_fd, static_cast<const char*>(data), size)) m_bFailed = true;
    return !m_bFailed;
}

bool AtomicFileWriter::Commit() {
    if (m_fd < 0) return false;
    if (m_bFailed || fsync(m_fd) != 0) {
        Abandon();
        return false;
    }
    const int fd = m_fd;
    m_fd = -1;
    if (close(fd) != 0 || rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        unlink(m_temporary.c_str());
        m_temporary.clear();
        return false;
    }
    m_temporary.clear();
    SyncFolder(FolderOf(m_target));
    return true;
}

void AtomicFileWriter::Abandon() {
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.empty()) {
        unlink(m_temporary.c_str());
        m_temporary.clear();
    }
    m_bFailed = false;
}

}  // namespace sys
