// The lock every save in place holds on the file while it writes, so that
// two saves (two programs, each with a name of a hard-linked file) never mix
// their texts and no reader (a backup tool, the game reading the file) sees
// half of one; and the wait for it, bounded, and told to a listener so that
// a program can show it.
#pragma once

#include <chrono>

namespace sys {

// Why a save in place failed when another save of the same file held it
// throughout the wait: an error number of this layer, beyond the system's.
inline constexpr int kErrorLocked = 0x10010;

// Hears a save in place wait for the lock another program holds on the
// file: told before every pause of the wait, with how long the save has
// waited and how long it waits at most. The program's one thread saves, so
// one listener serves every save; it may let the program's windows paint and
// answer, and must not save itself.
class LockWaitListener {
public:
    virtual ~LockWaitListener() = default;
    virtual void Waiting(std::chrono::milliseconds waited, std::chrono::milliseconds limit) = 0;
};

// Installs the listener (null: none); answers the one it replaces.
LockWaitListener* SetLockWaitListener(LockWaitListener* listener);

// Takes the lock on the open file `fd`, waiting for the other save or the
// reader that holds it until the longest wait has passed `since`, telling
// the listener at each pause. 0, kErrorLocked when the other held it all
// that time, or the system's error number.
int LockForWriting(int fd, std::chrono::steady_clock::time_point since);

}  // namespace sys
