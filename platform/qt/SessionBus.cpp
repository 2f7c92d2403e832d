#include "platform/qt/SessionBus.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "libs/base/LocalSocket.h"

namespace qtui {

namespace {

// As long as a display server may take: losing the bus costs accessibility.
constexpr std::chrono::seconds kBusBound{5};

// The bus library's escaping: bytes outside a few safe ones as %XX.
std::string Unescaped(std::string_view value)
{
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '%' && i + 2 < value.size()) {
            const std::string hex(value.substr(i + 1, 2));
            char* end = nullptr;
            const long byte = std::strtol(hex.c_str(), &end, 16);
            if (end == hex.c_str() + 2) {
                text += static_cast<char>(byte);
                i += 2;
                continue;
            }
        }
        text += value[i];
    }
    return text;
}

}  // namespace

std::vector<std::string> SessionBusSockets(std::string_view address)
{
    std::vector<std::string> sockets;
    while (!address.empty()) {
        const std::string_view entry = address.substr(0, address.find(';'));
        address.remove_prefix(std::min(address.size(), entry.size() + 1));
        if (!entry.starts_with("unix:")) continue;
        for (std::string_view keys = entry.substr(5); !keys.empty();) {
            const std::string_view pair = keys.substr(0, keys.find(','));
            keys.remove_prefix(std::min(keys.size(), pair.size() + 1));
            if (pair.starts_with("path=")) sockets.push_back(Unescaped(pair.substr(5)));
            if (pair.starts_with("abstract=")) sockets.push_back(std::string(1, '\0') + Unescaped(pair.substr(9)));
        }
    }
    return sockets;
}

void PassOverStoppedSessionBus()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::vector<std::string> sockets;
    if (address && *address) {
        sockets = SessionBusSockets(address);
    } else if (runtime && *runtime == '/') {
        sockets = {std::string(runtime) + "/bus"};  // where the bus library looks without an address
    }
    // The protocol's first byte, then a question every daemon answers at once.
    static constexpr std::string_view kAskMechanisms{"\0AUTH\r\n", 7};
    if (base::AskLocalServer(sockets, kAskMechanisms, std::chrono::steady_clock::now() + kBusBound) ==
        base::ServerAnswer::kSilent) {
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    }
}

}  // namespace qtui
