#include "libs/base/LocalSocket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace base {

namespace {

// How often a full queue is tried again: the listener gives no notice when
// it takes a waiting connection.
constexpr int kTryAgainMilliseconds = 10;

// Waits until `fd` can be written to (a connection in progress completed
// or failed) or the deadline passes; the connection's own result then.
bool Completed(int fd, Deadline deadline)
{
    pollfd ready{fd, POLLOUT, 0};
    for (;;) {
        const int got = poll(&ready, 1, MillisecondsUntil(deadline));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            errno = got == 0 ? ETIMEDOUT : errno;
            return false;
        }
        int error = 0;
        socklen_t length = sizeof error;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return false;
        errno = error;
        return error == 0;
    }
}

}  // namespace

int MillisecondsUntil(Deadline deadline)
{
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    return left > 0 ? static_cast<int>(std::min<decltype(left)>(left, 1 << 30)) : 0;
}

int ConnectLocalSocket(std::string_view address, Deadline deadline)
{
    sockaddr_un to{};
    to.sun_family = AF_UNIX;
    // A path needs its terminating NUL; an abstract name is its bytes alone.
    const bool abstract = !address.empty() && address.front() == '\0';
    if (address.empty() || address.size() + (abstract ? 0 : 1) > sizeof to.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(to.sun_path, address.data(), address.size());
    const auto length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + address.size() + (abstract ? 0 : 1));

    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    for (;;) {
        if (connect(fd, reinterpret_cast<const sockaddr*>(&to), length) == 0) break;
        // An interrupted connect goes on by itself, as one in progress.
        if ((errno == EINPROGRESS || errno == EINTR) && Completed(fd, deadline)) break;
        // Linux says EAGAIN, without waiting, while the listener's queue is full.
        if (errno == EAGAIN && MillisecondsUntil(deadline) > 0) {
            poll(nullptr, 0, std::min(kTryAgainMilliseconds, MillisecondsUntil(deadline)));
            continue;
        }
        const int error = errno == EAGAIN ? ETIMEDOUT : errno;
        close(fd);
        errno = error;
        return -1;
    }
    // Blocking again, as the socket a plain connect() gives.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool ReadableBy(int fd, Deadline deadline)
{
    pollfd ready{fd, POLLIN, 0};
    for (;;) {
        const int got = poll(&ready, 1, MillisecondsUntil(deadline));
        if (got < 0 && errno == EINTR) continue;
        return got > 0;
    }
}

ServerAnswer AskLocalServer(const std::vector<std::string>& sockets, std::string_view greeting, Deadline deadline,
                            int* held)
{
    if (held) *held = -1;
    for (const std::string& address : sockets) {
        const int fd = ConnectLocalSocket(address, deadline);
        if (fd < 0) {
            if (errno == ETIMEDOUT) return ServerAnswer::kSilent;
            continue;
        }
        // A server that closed the connection at once is alive: it refused.
        const bool sent = send(fd, greeting.data(), greeting.size(), MSG_NOSIGNAL | MSG_DONTWAIT) ==
                          static_cast<ssize_t>(greeting.size());
        const bool answered = !sent || ReadableBy(fd, deadline);
        if (answered && held)
            *held = fd;
        else
            close(fd);
        return answered ? ServerAnswer::kAnswers : ServerAnswer::kSilent;
    }
    return ServerAnswer::kUnreached;
}

}  // namespace base
