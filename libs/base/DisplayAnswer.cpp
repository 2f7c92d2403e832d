#include "libs/base/DisplayAnswer.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace base {

namespace {

bool IsSocket(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// ":0", ":0.1": a display number, then perhaps a screen number.
bool IsDisplayNumber(std::string_view text)
{
    const std::size_t dot = text.find('.');
    const std::string_view display = text.substr(0, dot);
    const std::string_view screen = dot == std::string_view::npos ? "1" : text.substr(dot + 1);
    auto digits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return digits(display) && digits(screen);
}

// Connects to the first of `sockets` that something listens on, hands it
// `greeting` and waits for its first words.
DisplayAnswer Ask(const std::vector<std::string>& sockets, const void* greeting, std::size_t size,
                  Deadline deadline)
{
    for (const std::string& address : sockets) {
        const int fd = ConnectLocalSocket(address, deadline);
        if (fd < 0) {
            if (errno == ETIMEDOUT) return DisplayAnswer::kSilent;
            continue;  // nothing there: the next place, as the client library goes on
        }
        // A server that closed the connection at once is alive: it refused.
        const bool sent = send(fd, greeting, size, MSG_NOSIGNAL | MSG_DONTWAIT) == static_cast<ssize_t>(size);
        const bool answered = !sent || ReadableBy(fd, deadline);
        close(fd);
        return answered ? DisplayAnswer::kAnswers : DisplayAnswer::kSilent;
    }
    return DisplayAnswer::kUnreached;
}

}  // namespace

std::vector<std::string> XDisplaySockets(std::string_view name)
{
    if (name.starts_with('/')) {
        const std::string path(name.substr(0, name.rfind(':')));
        if (IsSocket(std::string(name))) return {std::string(name)};
        if (IsSocket(path)) return {path};
        return {};
    }
    // [protocol/][host]:display[.screen]
    const std::size_t slash = name.rfind('/');
    const std::string_view protocol = slash == std::string_view::npos ? "" : name.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const std::size_t colon = rest.rfind(':');
    if (colon == std::string_view::npos || !IsDisplayNumber(rest.substr(colon + 1))) return {};
    const std::string_view host = rest.substr(0, colon);
    if ((!protocol.empty() && protocol != "unix") || (!host.empty() && host != "unix")) return {};
    const std::string_view number = rest.substr(colon + 1, rest.find('.', colon) - colon - 1);
    const std::string file = "/tmp/.X11-unix/X" + std::string(number);
    return {std::string(1, '\0') + file, file};
}

std::string WaylandSocketPath(std::string_view name)
{
    if (name.starts_with('/')) return std::string(name);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (name.empty() || !runtime || *runtime != '/') return {};
    return std::string(runtime) + "/" + std::string(name);
}

DisplayAnswer XDisplayAnswer(std::string_view name, Deadline deadline)
{
    // The connection setup request: little-endian, protocol 11.0, no
    // authorization name or data.
    static const unsigned char kSetup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return Ask(XDisplaySockets(name), kSetup, sizeof kSetup, deadline);
}

DisplayAnswer WaylandDisplayAnswer(std::string_view name, Deadline deadline)
{
    const std::string path = WaylandSocketPath(name);
    if (path.empty()) return DisplayAnswer::kUnreached;
    // wl_display (object 1) request 0, sync, of 12 bytes, with the new
    // callback's id 2; in the machine's byte order, as Wayland speaks.
    const std::uint32_t sync[3] = {1, 12u << 16, 2};
    return Ask({path}, sync, sizeof sync, deadline);
}

}  // namespace base
