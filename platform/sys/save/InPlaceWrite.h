// The text written into the file itself rather than into a new file that
// takes its place: where replacing the file would take something from it or
// is not allowed. Room for the text is reserved first, so that a full disk
// fails the save before a byte is overwritten; then the file is overwritten
// from its start, cut to the text's length and flushed to disk. A crash, a
// power cut or a write error in that moment can leave the file cut short or
// mixed, which a replacement never does.
#pragma once

#include <string>

namespace sys {

// Puts `text` into the open file `fd` as its whole contents, on disk: 0, or
// the system's error number.
int WriteInPlace(int fd, const std::string& text);

}  // namespace sys
