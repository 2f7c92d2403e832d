#include "tests/support/StuckSocket.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <stdexcept>

namespace {

socklen_t AddressOf(const std::string& address, sockaddr_un& to)
{
    to = {};
    to.sun_family = AF_UNIX;
    const bool abstract = !address.empty() && address.front() == '\0';
    if (address.size() + (abstract ? 0 : 1) > sizeof to.sun_path) throw std::runtime_error("address too long");
    std::memcpy(to.sun_path, address.data(), address.size());
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + address.size() + (abstract ? 0 : 1));
}

}  // namespace

StuckSocket::StuckSocket(std::string address, Stuck how) : m_address(std::move(address))
{
    sockaddr_un to{};
    const socklen_t length = AddressOf(m_address, to);
    m_listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<const sockaddr*>(&to), length) != 0 ||
        listen(m_listener, how == Stuck::kQueueFull ? 0 : 16) != 0)
        throw std::runtime_error("cannot listen: " + std::string(std::strerror(errno)));
    if (how == Stuck::kSilent) return;
    // Filled as the clients of a server that has stopped fill it.
    for (;;) {
        const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (client < 0) throw std::runtime_error("no socket");
        if (connect(client, reinterpret_cast<const sockaddr*>(&to), length) != 0) {
            const int error = errno;
            close(client);
            if (error == EAGAIN) break;
            throw std::runtime_error("cannot fill the queue: " + std::string(std::strerror(error)));
        }
        m_queued.push_back(client);
    }
}

StuckSocket::~StuckSocket()
{
    for (int fd : m_queued)
        close(fd);
    if (m_listener >= 0) close(m_listener);
    if (!m_address.empty() && m_address.front() != '\0') unlink(m_address.c_str());
}

const char* NameOf(StuckSocket::Stuck how)
{
    return how == StuckSocket::Stuck::kQueueFull ? "its queue full" : "taking connections, answering none";
}
