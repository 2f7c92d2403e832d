#include "platform/sys/save/FileLock.h"

#include <sys/file.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <utility>

namespace sys {

namespace {

// How long a save in place waits for another save of the same file to end
// before it gives up: far longer than any save takes, short enough for a
// player who waits on OK.
constexpr std::chrono::milliseconds kLockWait{5000};
constexpr std::chrono::milliseconds kLockPoll{20};

LockWaitListener* g_lockWaitListener = nullptr;

}  // namespace

LockWaitListener* SetLockWaitListener(LockWaitListener* listener)
{
    return std::exchange(g_lockWaitListener, listener);
}

int LockForWriting(int fd, std::chrono::steady_clock::time_point since)
{
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return errno;
        const auto waited = duration_cast<milliseconds>(std::chrono::steady_clock::now() - since);
        if (waited >= kLockWait) return kErrorLocked;
        if (g_lockWaitListener != nullptr) g_lockWaitListener->Waiting(waited, kLockWait);
        const timespec pause{0, std::chrono::duration_cast<std::chrono::nanoseconds>(kLockPoll).count()};
        nanosleep(&pause, nullptr);
    }
}

}  // namespace sys
