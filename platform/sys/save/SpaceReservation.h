// Room on disk for a text that is to go into a file in place of its old
// bytes, made sure of before the first of them is overwritten, so that a
// full disk (or a spent quota) fails the save with the file whole. Where the
// file system cannot reserve room (no fallocate), the part beyond the old
// end is written first and cut off again if it does not fit, which serves
// the same end.
#pragma once

#include <sys/types.h>

#include <string>

namespace sys {

// Makes sure that `text` fits on disk in place of the file `fd`, whose
// length is `oldLength`: answers 0, or the system's error number (ENOSPC,
// EDQUOT) with the file as it was.
int Reserve(int fd, off_t oldLength, const std::string& text);

}  // namespace sys
