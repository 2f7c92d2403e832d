// Screen modes of a Wayland session, asked of the compositor: the outputs it
// announces (wl_output) and their names (xdg-output). A full-screen Wayland
// window gets the output's current mode, not one of its choosing, so that
// mode is the one the game's window has.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "libs/renderer/system/modes/DisplayModes.h"

namespace renderer {

// One output as the compositor describes it.
struct WaylandOutput {
    std::string name;         // xdg-output's (or wl_output 4's) name: "HEADLESS-1", "DP-2"; may be empty
    std::uint32_t width = 0;  // the current mode, in the output's pixels as the desktop is turned
    std::uint32_t height = 0;
    std::uint32_t milliHertz = 0;  // the current mode's refresh rate; 0 when the compositor does not say
};

// The output the game's full-screen window goes to: the one named `focused`
// when it is among them, else the first with a current mode. The display
// then offers that mode at 32-bit colour and the output's rate in whole
// hertz. Empty when no output has a current mode.
std::optional<DisplayModes> ModesOfOutput(const std::vector<WaylandOutput>& outputs, const std::string& focused);

// The outputs of the compositor at `displayName` (as WAYLAND_DISPLAY names
// it), in the order it announced them; empty when there is none to reach or
// it does not answer within the bound.
std::vector<WaylandOutput> QueryWaylandOutputs(const std::string& displayName);

// The modes of the compositor's output where the game's window goes
// (ModesOfOutput), the focused one as the compositor's own interface tells
// it where it has one (sway's). `displayName` empty means WAYLAND_DISPLAY;
// without either no connection is tried. Empty when there are no outputs.
std::optional<DisplayModes> QueryWaylandModes(const std::string& displayName);

}  // namespace renderer
