#include "platform/sys/AtomicFileWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>

#include "platform/sys/save/FileAttributes.h"
#include "libs/base/FileRead.h"

namespace sys {

namespace {

constexpr int kMaxLinkHops = 40;  // as the kernel allows when it follows links
constexpr int kNameAttempts = 100;
// What follows the file's name in a temporary file's name, before the
// random letters: a word no other tool puts there.
constexpr std::string_view kTemporaryTag = ".saving-";
constexpr std::size_t kSuffixLength = 12;
// A temporary file younger than this may be one a save has only just made
// and not yet locked: it is never taken for a leftover.
constexpr time_t kLeftoverAge = 10 * 60;
// How long a save in place waits for another save of the same file to end
// before it gives up: far longer than any save takes, short enough for a
// player who waits on OK.
constexpr std::chrono::milliseconds kLockWait{5000};
constexpr std::chrono::milliseconds kLockPoll{20};
// How many times a save starts on the file anew when another tool replaced
// it meanwhile: one that does so again and again is not to be raced.
constexpr int kCommitAttempts = 3;

LockWaitListener* g_lockWaitListener = nullptr;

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

// Removes the temporary files that saves killed before they finished left
// in `folder`, and only what can be nothing else: names this writer makes
// for `prefix`, regular files of this user with no other name, old enough
// that no save is still making them, and not locked. A save in progress
// holds a lock on its temporary file for as long as it has a name, so one
// running at the same time keeps its file.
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

// Reads the file `fd` whole, from its start.
bool ReadAll(int fd, std::string& text)
{
    struct stat status {};
    if (fstat(fd, &status) != 0) return false;
    text.assign(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t got = pread(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// Makes sure that `text` fits on disk in place of the file `fd`, whose
// length is `oldLength`, before the first old byte is overwritten: answers 0,
// or the system's error number (ENOSPC, EDQUOT) with the file as it was.
int Reserve(int fd, off_t oldLength, const std::string& text)
{
    const auto length = static_cast<off_t>(text.size());
    if (length == 0) return 0;
    int result = 0;
    do {
        result = fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, length);
    } while (result != 0 && errno == EINTR);
    if (result == 0) return 0;
    if (errno != EOPNOTSUPP && errno != ENOSYS) return errno;
    // The file system cannot reserve room: the part beyond the old end is
    // written first, and cut off again when it does not fit, before any old
    // byte is touched. What fits over the old bytes needs no new room.
    if (length <= oldLength) return 0;
    if (lseek(fd, oldLength, SEEK_SET) == oldLength &&
        WriteAll(fd, text.data() + oldLength, text.size() - static_cast<std::size_t>(oldLength)))
        return 0;
    const int error = errno != 0 ? errno : EIO;
    [[maybe_unused]] const int cut = ftruncate(fd, oldLength);
    return error;
}

// Takes the lock every save in place holds on the file while it writes, so
// that two saves (two programs, each with a name of a hard-linked file) never
// mix their texts and no reader sees half of one: waits for the other save or
// the reader until kLockWait has passed `since`, telling the listener at each
// pause. 0, or kErrorLocked when the other held it all that time.
int LockForWriting(int fd, std::chrono::steady_clock::time_point since)
{
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return errno;
        const auto waited = duration_cast<milliseconds>(std::chrono::steady_clock::now() - since);
        if (waited >= kLockWait) return kErrorLocked;
        if (g_lockWaitListener != nullptr) g_lockWaitListener->Waiting(waited, kLockWait);
        const timespec pause{0, std::chrono::duration_cast<std::chrono::nanoseconds>(kLockPoll).count()};
        nanosleep(&pause, nullptr);
    }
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

LockWaitListener* SetLockWaitListener(LockWaitListener* listener)
{
    return std::exchange(g_lockWaitListener, listener);
}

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

AtomicFileWriter::Outcome AtomicFileWriter::FailWith(int error)
{
    Fail(error);
    return Outcome::Failed;
}

bool AtomicFileWriter::Open(const char* path)
{
    Abandon();
    m_nError = 0;
    if (path == nullptr || *path == '\0') return Fail(ENOENT);

    m_path = path;
    const std::string target = FinalTarget(path);
    if (target.empty()) return Fail(ELOOP);
    const std::string folder = FolderOf(target);

    struct stat folderStatus {};
    if (stat(folder.c_str(), &folderStatus) != 0) return Fail(errno);
    if (!S_ISDIR(folderStatus.st_mode)) return Fail(ENOTDIR);

    struct stat targetStatus {};
    const bool exists = stat(target.c_str(), &targetStatus) == 0;
    if (exists) {
        // Only a regular file is replaced: a folder, device or FIFO under the
        // settings file's name is not ours to swap for a file.
        if (!S_ISREG(targetStatus.st_mode)) return Fail(base::KindError(targetStatus.st_mode));
        if (const int error = WriteError(target, targetStatus)) return Fail(error);
    } else if (errno != ENOENT) {
        return Fail(errno);
    }
    m_target = target;
    m_bTargetExisted = exists;
    m_targetDevice = exists ? targetStatus.st_dev : 0;
    m_targetInode = exists ? targetStatus.st_ino : 0;

    int folderError = WriteError(folder, folderStatus);
    if (folderError == 0 && access(folder.c_str(), X_OK) != 0) folderError = errno;
    if (folderError == 0) {
        const std::string prefix = "." + NameOf(target) + std::string(kTemporaryTag);
        RemoveLeftovers(folder, prefix);
        m_prefix = folder + "/" + prefix;
        // Every name of a file with several must see the new text.
        if (exists && targetStatus.st_nlink > 1) return OpenInPlace();
        // A new file gets what a plain write would give it; a replacement
        // starts closed to others until it carries the old file's rights.
        folderError = MakeTemporary(folder, exists ? 0600 : 0666);
        if (folderError == 0) {
            if (!exists || CarryAttributes(target, targetStatus, m_fd)) return true;
            // The replacement would not be the player's file as the old one
            // is (another owner, a lost ACL): the old file takes the text.
            Abandon();
            return OpenInPlace();
        }
    }
    // The folder takes no new file (a system-wide install that hands the
    // player just this file): the file itself is written in place.
    if (!exists || (folderError != EACCES && folderError != EPERM)) return Fail(folderError);
    return OpenInPlace();
}

int AtomicFileWriter::MakeTemporary(const std::string& folder, mode_t mode)
{
    // Unnamed until Commit where the file system allows it, so that a save
    // killed on the way leaves nothing behind. It gets its name through
    // /proc, so that has to be there too.
    if (access("/proc/self/fd", X_OK) == 0) {
        m_fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
        if (m_fd >= 0) {
            // Locked before it has a name: no clean-up can take it for a
            // leftover at any moment.
            (void)flock(m_fd, LOCK_EX | LOCK_NB);
            return 0;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR) return errno;
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string candidate = m_prefix + RandomSuffix();
        const int fd = open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return errno;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // A clean-up opened it in the moment before the lock: it is
            // dropped for another name, never written unlocked.
            close(fd);
            unlink(candidate.c_str());
            continue;
        }
        m_fd = fd;
        m_temporary = std::move(candidate);
        return 0;
    }
    return EEXIST;
}

int AtomicFileWriter::NameTemporary()
{
    const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string candidate = m_prefix + RandomSuffix();
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            m_temporary = std::move(candidate);
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

bool AtomicFileWriter::OpenInPlace()
{
    m_fd = open(m_target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
    if (m_fd < 0) return Fail(errno);
    struct stat opened {};
    if (fstat(m_fd, &opened) != 0) return Fail(errno);
    if (!S_ISREG(opened.st_mode)) return Fail(base::KindError(opened.st_mode));
    // The file that was opened is the one whose place is watched.
    m_bTargetExisted = true;
    m_targetDevice = opened.st_dev;
    m_targetInode = opened.st_ino;
    m_bInPlace = true;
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
    // One wait for the lock, however often the save starts anew.
    const auto since = std::chrono::steady_clock::now();
    for (int attempt = 1;; ++attempt) {
        const Outcome outcome = m_bInPlace ? CommitInPlace(since) : CommitReplacing(since);
        if (outcome != Outcome::TargetReplaced) return outcome == Outcome::Committed;
        if (attempt == kCommitAttempts) return Fail(kErrorReplaced);
        if (!StartAgain()) return false;
    }
}

AtomicFileWriter::Outcome AtomicFileWriter::CommitReplacing(std::chrono::steady_clock::time_point since)
{
    if (fsync(m_fd) != 0) return FailWith(errno);
    if (m_temporary.empty()) {
        if (const int error = NameTemporary()) return FailWith(error);
    }
    // The new file carries what the old one had: it takes the place only of
    // that file, not of one another tool put there since Open. No lock
    // keeps the place between this look and the rename; the moment is short.
    if (!TargetUnchanged()) return Outcome::TargetReplaced;
    // Renamed while still open and locked, so that no other save takes the
    // file for a leftover in between.
    if (rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        if (errno == EPERM || errno == EACCES) return CommitInPlaceInstead(since);
        return FailWith(errno);
    }
    m_temporary.clear();
    close(m_fd);  // every byte is on disk already
    m_fd = -1;
    SyncFolder(FolderOf(m_target));
    return Outcome::Committed;
}

AtomicFileWriter::Outcome AtomicFileWriter::CommitInPlace(std::chrono::steady_clock::time_point since)
{
    if (const int error = LockForWriting(m_fd, since)) return FailWith(error);
    // While the save waited, another tool may have put a file of its own in
    // the settings file's place: the text goes to that one, not into the old
    // file, which only the other names still show.
    if (!TargetUnchanged()) return Outcome::TargetReplaced;
    struct stat status {};
    if (fstat(m_fd, &status) != 0) return FailWith(errno);
    if (const int error = Reserve(m_fd, status.st_size, m_pending)) return FailWith(error);
    if (lseek(m_fd, 0, SEEK_SET) != 0 || !WriteAll(m_fd, m_pending.data(), m_pending.size()) ||
        ftruncate(m_fd, static_cast<off_t>(m_pending.size())) != 0 || fsync(m_fd) != 0)
        return FailWith(errno);
    const int fd = m_fd;
    m_fd = -1;
    m_pending.clear();
    if (close(fd) != 0) return FailWith(errno);
    return Outcome::Committed;
}

AtomicFileWriter::Outcome AtomicFileWriter::CommitInPlaceInstead(std::chrono::steady_clock::time_point since)
{
    // A sticky folder lets only the file's owner (or the folder's) swap the
    // file, where a plain write needs only the right to write it: the text
    // goes into the file, as that write would put it.
    std::string text;
    if (!ReadAll(m_fd, text)) return FailWith(errno);
    Abandon();
    if (!OpenInPlace()) return Outcome::Failed;
    m_pending = std::move(text);
    return CommitInPlace(since);
}

bool AtomicFileWriter::TargetUnchanged() const
{
    // Links are followed anew: a link turned to another file counts as well.
    if (FinalTarget(m_path) != m_target) return false;
    struct stat status {};
    if (stat(m_target.c_str(), &status) != 0) return errno == ENOENT && !m_bTargetExisted;
    return m_bTargetExisted && status.st_dev == m_targetDevice && status.st_ino == m_targetInode;
}

bool AtomicFileWriter::StartAgain()
{
    std::string text;
    if (m_bInPlace) {
        text = std::move(m_pending);
    } else if (!ReadAll(m_fd, text)) {
        return Fail(errno);
    }
    const std::string path = m_path;
    return Open(path.c_str()) && Write(text.data(), text.size());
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
