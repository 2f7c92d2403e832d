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
// - Only a process killed between creating and renaming leaves a temporary
//   file behind. Later saves neither trip over it (the names are random) nor
//   remove it, since it might belong to a save running at the same time.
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
    // rights for this user, a folder without write rights, a missing folder.
    bool Open(const char* path);
    // Appends bytes; false when not all of them were written.
    bool Write(const void* data, std::size_t size);
    // Flushes to disk and puts the new file in the target's place, keeping
    // the target's permissions. False, with the old file intact and no
    // temporary file left, when any step failed.
    bool Commit();
    // Drops the new contents; the target is untouched.
    void Abandon();

private:
    int m_fd = -1;
    bool m_bFailed = false;
    std::string m_target;     // the file that is replaced (a link's target)
    std::string m_temporary;  // the file being written
};

}  // namespace sys
