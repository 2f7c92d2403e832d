// Connecting to a local (AF_UNIX) stream socket by a deadline. A blocking
// connect() waits for as long as the listener's queue stays full, which is
// for ever when the program behind it (a compositor, an X server) has
// stopped taking connections; the program must not wait with it.
#pragma once

#include <chrono>
#include <string_view>

namespace base {

using Deadline = std::chrono::steady_clock::time_point;

// Connects a stream socket to `address`: a path, or an abstract name when it
// starts with a NUL byte. A full queue is tried again until `deadline`.
// Returns the connected socket (blocking, close-on-exec), or -1 with errno
// set: ETIMEDOUT for a queue still full at the deadline, ENAMETOOLONG for an
// address no socket can have, else the system's error (ENOENT, ECONNREFUSED:
// nothing listens there).
int ConnectLocalSocket(std::string_view address, Deadline deadline);

// Whether `fd` has something to read (bytes, or its end) before `deadline`;
// nothing of it is read.
bool ReadableBy(int fd, Deadline deadline);

// The milliseconds left until `deadline`, 0 when it has passed; for poll().
int MillisecondsUntil(Deadline deadline);

}  // namespace base
