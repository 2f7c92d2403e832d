#include "libs/renderer/system/modes/SwayFocus.h"

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include <nlohmann/json.hpp>

#include "libs/base/LocalSocket.h"

namespace renderer {

namespace {

constexpr char kMagic[] = {'i', '3', '-', 'i', 'p', 'c'};
constexpr std::uint32_t kGetOutputs = 3;
constexpr std::uint32_t kLargestAnswer = 1 << 20;
// The connection, the question and the whole answer: the program waits on
// it before the sheet is shown.
constexpr std::chrono::milliseconds kBound{1000};

struct Socket {
    int fd = -1;
    ~Socket()
    {
        if (fd >= 0) close(fd);
    }
};

// Reads exactly `size` bytes before the deadline.
bool ReadAll(int fd, char* into, std::size_t size, base::Deadline deadline)
{
    while (size > 0) {
        if (!base::ReadableBy(fd, deadline)) return false;
        const ssize_t got = read(fd, into, size);
        if (got <= 0) return false;
        into += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace

std::optional<std::uint32_t> GetOutputsAnswerLength(std::string_view header)
{
    if (header.size() != kSwayHeaderSize || header.compare(0, sizeof kMagic, kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    std::uint32_t length = 0;
    std::uint32_t type = 0;
    std::memcpy(&length, header.data() + sizeof kMagic, 4);
    std::memcpy(&type, header.data() + sizeof kMagic + 4, 4);
    if (type != kGetOutputs || length > kLargestAnswer) return std::nullopt;
    return length;
}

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
    if (!path || !*path) return {};
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    Socket socket_;
    // A sway that has stopped takes no connection: the wait for one is bounded too.
    socket_.fd = base::ConnectLocalSocket(path, deadline);
    if (socket_.fd < 0) return {};
    char request[kSwayHeaderSize] = {};
    std::memcpy(request, kMagic, sizeof(kMagic));
    const std::uint32_t length = 0;
    std::memcpy(request + sizeof(kMagic), &length, 4);
    std::memcpy(request + sizeof(kMagic) + 4, &kGetOutputs, 4);
    if (send(socket_.fd, request, sizeof(request), MSG_NOSIGNAL | MSG_DONTWAIT) !=
        static_cast<ssize_t>(sizeof(request)))
        return {};
    char header[kSwayHeaderSize];
    if (!ReadAll(socket_.fd, header, sizeof(header), deadline)) return {};
    const std::optional<std::uint32_t> size = GetOutputsAnswerLength({header, sizeof header});
    if (!size) return {};
    std::string answer(*size, '\0');
    if (!ReadAll(socket_.fd, answer.data(), answer.size(), deadline)) return {};
    return FocusedOutputOf(answer);
}

}  // namespace renderer
