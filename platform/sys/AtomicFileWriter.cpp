#include "platform/sys/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <utility>

#include "libs/base/FileRead.h"
#include "platform/sys/save/FileAttributes.h"
#include "platform/sys/save/FileBytes.h"
#include "platform/sys/save/FileLock.h"
#include "platform/sys/save/InPlaceWrite.h"
#include "platform/sys/save/SaveTarget.h"
#include "platform/sys/save/TemporaryFile.h"

namespace sys {

namespace {

// How many times a save starts on the file anew when another tool replaced
// it meanwhile: one that does so again and again is not to be raced.
constexpr int kCommitAttempts = 3;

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
        const std::string prefix = TemporaryPrefix(NameOf(target));
        RemoveLeftovers(folder, prefix);
        m_prefix = folder + "/" + prefix;
        // Every name of a file with several must see the new text.
        if (exists && targetStatus.st_nlink > 1) return OpenInPlace();
        // A new file gets what a plain write would give it; a replacement
        // starts closed to others until it carries the old file's rights.
        folderError = MakeTemporary(folder, m_prefix, exists ? 0600 : 0666, m_fd, m_temporary);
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
        if (const int error = NameTemporary(m_fd, m_prefix, m_temporary)) return FailWith(error);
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
    if (const int error = WriteInPlace(m_fd, m_pending)) return FailWith(error);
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
