// A local socket whose server has stopped, as a compositor or an X server
// that hangs leaves it: its queue full, so that a connect() waits for
// ever, or connections taken into the queue and never answered.
#pragma once

#include <string>
#include <vector>

class StuckSocket {
public:
    enum class Stuck { kQueueFull, kSilent };

    // Listens on `address` (a path, or an abstract name that starts with a
    // NUL byte) and never accepts.
    StuckSocket(std::string address, Stuck how);
    ~StuckSocket();
    StuckSocket(const StuckSocket&) = delete;
    StuckSocket& operator=(const StuckSocket&) = delete;

private:
    std::string m_address;
    int m_listener = -1;
    std::vector<int> m_queued;  // the connections that fill the queue
};

// How each kind of stuck socket reads in a test's name.
const char* NameOf(StuckSocket::Stuck how);
