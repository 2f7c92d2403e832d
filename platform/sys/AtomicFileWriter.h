// Replacing a file so that it is never seen half-written: the new contents go
// to a temporary file beside the target, which takes the target's place only
// once every byte is on disk. Until then, and after any failure, the old file
// stays as it was.
//
// - The temporary file is made in the target's folder, so that the final
//   rename never crosses file systems. Where the file system allows it, it
//   has no name until Commit (a save killed on the way leaves nothing);
//   otherwise, and from Commit to the rename, it is
//   ".<name>.saving-" and twelve letters or digits, a name no other tool
//   makes, and a save holds it locked for as long as it has that name.
// - A symbolic link is followed to the file at the end of its chain, and that
//   file is replaced; the link stays a link. A dangling link creates the file
//   it names when that file's folder exists.
// - The new file carries the old one's owner, group, permission bits, ACL
//   and other extended attributes (save/FileAttributes.h). A new file gets what a
//   plain write would give it: 0666 less the umask, or the folder's default
//   ACL.
// - "Writable" means access() allows writing and the owner's write bit is
//   set, for the file and for its folder. The second half holds the superuser
//   to a read-only mark as well: a player who takes the write bit away means
//   "don't touch".
// - The file is written in place, as a plain "wb" write would, where
//   replacing it would take something from it or is not allowed: the folder
//   takes no new file (a system-wide install that hands the player just this
//   file), the file has more than one name (hard links: every name must see
//   the new text), the new file cannot be given the old one's owner, group,
//   mode, ACL or attributes (a group member saving a file of another user),
//   or the folder refuses the rename (a sticky folder). The new text is kept
//   in memory until Commit, which first reserves room for it on disk, then
//   overwrites the file, cuts it to length and flushes it to disk. A full
//   disk thus fails the save before a byte is overwritten. Where the file
//   system cannot reserve room (no fallocate), the part beyond the old end is
//   written first and cut off again if it does not fit, which serves the same
//   end. Writing in place gives up the guarantee above for the moment of
//   Commit: a crash, a power cut or a write error in that moment can leave the
//   file cut short or mixed. Two saves in place of one file (two programs,
//   each pressing OK on a name of a hard-linked file) take turns: each holds
//   a lock on the file while it writes, and the second waits for the first,
//   a few seconds at most, then fails with kErrorLocked, the file whole. A
//   reader's lock (a backup tool, the game reading the file) is waited for
//   the same way, so that no reader sees the text half-written. What waits
//   is told to the LockWaitListener, so that a program can show it.
// - The file that is written is the one the path names when the text goes
//   in. Another tool may replace the file by a rename while a save waits for
//   the lock, or between Open and Commit: then the file the save holds is no
//   longer the settings file, and the save starts again on what the path
//   names now (in place or replacing, as that file asks), a few times at
//   most, then fails with kErrorReplaced, leaving what the other tool wrote.
// - A process killed between naming and renaming its temporary file (or
//   anywhere, where files cannot be made unnamed) leaves it behind. A later
//   save into that folder removes such a leftover only when it can be nothing
//   else: its name is one this writer makes, it is a regular file of the same
//   user with no other name, it is older than ten minutes, and no save holds
//   it locked. Files of any other name are never touched.
//
// Each of these steps is a file of save/: the target and whether it may be
// written (SaveTarget.h), the temporary file and its leftovers
// (TemporaryFile.h), what the replacement carries (FileAttributes.h), the
// lock and its wait (FileLock.h), the write in place (InPlaceWrite.h) and
// the room it reserves (SpaceReservation.h). This class puts them in order.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>

#include "platform/sys/save/FileLock.h"

namespace sys {

// Why a save failed when another program replaced the file again each time
// the save started on it anew: an error number of this layer, beyond the
// system's (kErrorLocked, the other, is the lock's: save/FileLock.h).
inline constexpr int kErrorReplaced = 0x10011;

class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();  // abandons an uncommitted file
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Starts replacing `path`. False when the target may not be written: an
    // existing file (or the file a symbolic link leads to) without write
    // rights for this user, something other than a regular file, a missing
    // folder, a folder without write rights where there is no file to write
    // in place.
    bool Open(const char* path);
    // Appends bytes; false when not all of them were written.
    bool Write(const void* data, std::size_t size);
    // Flushes to disk and puts the new file in the target's place. False,
    // with the old file intact and no temporary file left, when any step
    // failed (in place: see above).
    bool Commit();
    // Drops the new contents; the target is untouched.
    void Abandon();

    // Why the last Open, Write or Commit failed, as a system error number
    // (EACCES, ENOSPC, ...); 0 when none did.
    int Error() const { return m_nError; }
    // Whether the file is written in place rather than replaced.
    bool InPlace() const { return m_bInPlace; }

private:
    // How a try at Commit ended: the text is in, or failed (Error says why),
    // or the path named another file by the time the text was to go in.
    enum class Outcome { Committed, Failed, TargetReplaced };

    bool Fail(int error);         // abandons, keeps `error`, answers false
    Outcome FailWith(int error);  // the same, as the outcome of a try
    bool OpenInPlace();
    // One try at Commit; `since` is when Commit began, the start of the one
    // wait for the lock however often it tries.
    Outcome CommitReplacing(std::chrono::steady_clock::time_point since);
    Outcome CommitInPlace(std::chrono::steady_clock::time_point since);
    // The rename was refused: the text goes into the file itself.
    Outcome CommitInPlaceInstead(std::chrono::steady_clock::time_point since);
    // Whether the path still leads to the file Open found there (or still to none).
    bool TargetUnchanged() const;
    // Opens what the path names now and gives it the text written so far.
    bool StartAgain();

    int m_fd = -1;
    int m_nError = 0;
    bool m_bInPlace = false;
    std::string m_path;    // the path Open was given
    std::string m_target;  // the file that is replaced (a link's target)
    bool m_bTargetExisted = false;
    dev_t m_targetDevice = 0;  // the file found at m_target: its device and inode
    ino_t m_targetInode = 0;
    std::string m_prefix;     // where the temporary file's name starts: "<folder>/.<name>.saving-"
    std::string m_temporary;  // the temporary file's name; empty while it has none
    std::string m_pending;    // in place: the text waiting for Commit
};

}  // namespace sys
