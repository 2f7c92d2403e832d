// Whether the display server a name names answers a new client by a
// deadline. Qt's window system and the renderer's display queries connect
// and then wait for the server's first words without a bound: a server that
// has stopped (its queue full, or connections taken and never answered)
// would hold the program for ever, before any window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "libs/base/LocalSocket.h"

namespace base {

// The local sockets of an X display named as DISPLAY names it (":0",
// ":0.1", "unix:0", "unix/:0"; a path to a socket, with or without ":0"),
// in the order X's client library tries them: the abstract one first.
// None for a display on another host, which is the network's to answer.
std::vector<std::string> XDisplaySockets(std::string_view name);

// The socket of a Wayland display named as WAYLAND_DISPLAY names it, as
// Wayland's client library finds it: an absolute path, else a name in
// XDG_RUNTIME_DIR (which must then be absolute). Empty when there is none.
std::string WaylandSocketPath(std::string_view name);

// Asks the X display `name` for its connection setup (without credentials:
// a refusal is an answer too). `held` as AskLocalServer's: a caller that
// connects next keeps the asking connection open until it has, so that a
// server with no other client does not reset in between.
ServerAnswer XDisplayAnswer(std::string_view name, Deadline deadline, int* held = nullptr);

// Asks the Wayland display `name` for a sync callback.
ServerAnswer WaylandDisplayAnswer(std::string_view name, Deadline deadline, int* held = nullptr);

}  // namespace base
