#include "libs/base/DisplayAnswer.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>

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

ServerAnswer XDisplayAnswer(std::string_view name, Deadline deadline, int* held)
{
    // The connection setup request: little-endian, protocol 11.0, no
    // authorization name or data.
    static const char kSetup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return AskLocalServer(XDisplaySockets(name), {kSetup, sizeof kSetup}, deadline, held);
}

ServerAnswer WaylandDisplayAnswer(std::string_view name, Deadline deadline, int* held)
{
    if (held) *held = -1;
    const std::string path = WaylandSocketPath(name);
    if (path.empty()) return ServerAnswer::kUnreached;
    // wl_display (object 1) request 0, sync, of 12 bytes, with the new
    // callback's id 2; in the machine's byte order, as Wayland speaks.
    const std::uint32_t sync[3] = {1, 12u << 16, 2};
    return AskLocalServer({path}, {reinterpret_cast<const char*>(sync), sizeof sync}, deadline, held);
}

}  // namespace base
