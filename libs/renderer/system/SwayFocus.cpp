#include "libs/renderer/system/SwayFocus.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <nlohmann/json.hpp>

namespace renderer {

namespace {

constexpr char kMagic[] = {'i', '3', '-', 'i', 'p', 'c'};
constexpr std::uint32_t kGetOutputs = 3;
constexpr std::size_t kHeaderSize = sizeof(kMagic) + 8;
constexpr std::uint32_t kLargestAnswer = 1 << 20;
constexpr std::chrono::milliseconds kBound{1000};

struct Socket {
    int fd = -1;
    ~Socket()
    {
        if (fd >= 0) close(fd);
    }
};

// Reads exactly `size` bytes before the deadline.
bool ReadAll(int fd, char* into, std::size_t size, std::chrono::steady_clock::time_point deadline)
{
    while (size > 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
        const ssize_t got = read(fd, into, size);
        if (got <= 0) return false;
        into += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace

std::string FocusedOutputOf(std::string_view answer)
{
    const nlohmann::json outputs = nlohmann::json::parse(answer, nullptr, false);
    if (!outputs.is_array()) return {};
    for (const nlohmann::json& output : outputs) {
        if (!output.is_object()) continue;
        const auto focused = output.find("focused");
        const auto name = output.find("name");
        if (focused != output.end() && focused->is_boolean() && focused->get<bool>() && name != output.end() &&
            name->is_string())
            return name->get<std::string>();
    }
    return {};
}

std::string SwayFocusedOutput()
{
    const char* path = std::getenv("SWAYSOCK");
    sockaddr_un address{};
    if (!path || !*path || std::strlen(path) >= sizeof(address.sun_path)) return {};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path);
    Socket socket_;
    socket_.fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket_.fd < 0 || connect(socket_.fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        return {};
    char request[kHeaderSize] = {};
    std::memcpy(request, kMagic, sizeof(kMagic));
    const std::uint32_t length = 0;
    std::memcpy(request + sizeof(kMagic), &length, 4);
    std::memcpy(request + sizeof(kMagic) + 4, &kGetOutputs, 4);
    if (send(socket_.fd, request, sizeof(request), MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof(request)))
        return {};
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    char header[kHeaderSize];
    if (!ReadAll(socket_.fd, header, sizeof(header), deadline) || std::memcmp(header, kMagic, sizeof(kMagic)) != 0)
        return {};
    std::uint32_t size = 0;
    std::memcpy(&size, header + sizeof(kMagic), 4);
    if (size > kLargestAnswer) return {};
    std::string answer(size, '\0');
    if (!ReadAll(socket_.fd, answer.data(), answer.size(), deadline)) return {};
    return FocusedOutputOf(answer);
}

}  // namespace renderer
