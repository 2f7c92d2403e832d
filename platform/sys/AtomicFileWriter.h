// Replacing a file so that it is never seen half-written: the new contents go
// to a temporary file beside the target, which takes the target's place only
// once every byte is on disk. Until then, and after any failure, the old file
// stays as it was.
//
// - The temporary file is ".<name>.XXXXXX" (six random letters, created
//   exclusively) in the target's folder, so the final rename never crosses
//   file systems.
// - A symbolic link is followed to the file at the end of its chain, and that
//   file is replaced; the link stays a link. A dangling link creates the file
//   it names when that file's folder exists.
// - The new file keeps the old one's permission bits (and owner, where we may
//   give it); a new file gets 0666 less the umask.
// - "Writable" means access() allows writing and the owner's write bit is
//   set, for the file and for its folder. The second half holds the superuser
//   to a read-only mark as well: a player who takes the write bit away means
//   "don't touch".
// - A folder that takes no new file (no write rights) while the file itself
//   is writable gets the file written in place, as a plain "wb" write would:
//   the new text is kept in memory until Commit, which then overwrites the
//   file, cuts it to length and flushes it to disk. That gives up the
//   guarantee above for the moment of Commit: a crash, a power cut or a
//   write error in that moment can leave the file cut short or mixed.
// - Only a process killed between creating and renaming leaves a temporary
//   file behind. The next save into that folder removes such leftovers: its
//   own names, regular files of the same user, that no save holds locked (a
//   save in progress locks its temporary file).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sys {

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
    // Flushes to disk and puts the new file in the target's place, keeping
    // the target's permissions. False, with the old file intact and no
    // temporary file left, when any step failed (in place: see above).
    bool Commit();
    // Drops the new contents; the target is untouched.
    void Abandon();

    // Why the last Open, Write or Commit failed, as a system error number
    // (EACCES, ENOSPC, ...); 0 when none did.
    int Error() const { return m_nError; }
    // Whether the file is written in place rather than replaced.
    bool InPlace() const { return m_bInPlace; }

private:
    bool Fail(int error);  // abandons, keeps `error`, answers false

    int m_fd = -1;
    int m_nError = 0;
    bool m_bInPlace = false;
    std::string m_target;     // the file that is replaced (a link's target)
    std::string m_temporary;  // the file being written
    std::string m_pending;    // in place: the text waiting for Commit
};

}  // namespace sys
