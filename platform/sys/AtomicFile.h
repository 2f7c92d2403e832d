// Replacing a file so that it is never seen half-written: the new contents go
// to a temporary file beside the target, which takes the target's place only
// once every byte is on disk. Until then, and after any failure, the old file
// stays as it was.
#pragma once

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
