// The session bus as Qt will find it. Qt asks the session bus at start-up
// (its accessibility bridge, as soon as the first widget is named), and the
// bus library connects and then waits for the daemon's first words without
// a bound: a bus daemon that has stopped would hold the program, windowless,
// for ever. The sheet needs no bus; accessibility does, where it answers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qtui {

// The local sockets a session bus address names ("unix:path=/run/user/1000/bus",
// "unix:abstract=/tmp/dbus-X,guid=...", several separated by ';'), in the
// order the bus library tries them; none for transports that are not local
// sockets.
std::vector<std::string> SessionBusSockets(std::string_view address);

// Before Qt starts: a session bus (DBUS_SESSION_BUS_ADDRESS, else the
// runtime folder's "bus") that does not answer within a few seconds is taken
// as none. Qt is given an address its bus library refuses at once, so the
// program starts without accessibility rather than not at all.
void PassOverStoppedSessionBus();

}  // namespace qtui
