// Connecting to a local (AF_UNIX) stream socket by a deadline. A blocking
// connect() waits for as long as the listener's queue stays full, which is
// for ever when the program behind it (a compositor, an X server) has
// stopped taking connections; the program must not wait with it.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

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

enum class ServerAnswer {
    kAnswers,    // it spoke (took or refused the client) or closed the connection
    kSilent,     // it took no connection, or said nothing, by the deadline
    kUnreached,  // nothing listens there, or the name is not one looked into
};

// Connects to the first of `sockets` that something listens on (the next
// where nothing does, as client libraries go on), hands it `greeting` and
// waits for its first words. With `held`, the connection to a server that
// answered is left open and handed over there (-1 otherwise), for the caller
// to close once its own client has connected: an X server resets when its
// last client leaves, and refuses a client that connects while it resets.
ServerAnswer AskLocalServer(const std::vector<std::string>& sockets, std::string_view greeting, Deadline deadline,
                            int* held = nullptr);

// The milliseconds left until `deadline`, 0 when it has passed; for poll().
int MillisecondsUntil(Deadline deadline);

}  // namespace base
