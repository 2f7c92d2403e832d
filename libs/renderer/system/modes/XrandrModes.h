// Screen modes of an X display through XRandR, with Xlib and libXrandr
// opened at run time.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "libs/renderer/system/modes/DisplayModes.h"

struct _XRRScreenResources;
struct _XRROutputInfo;

namespace renderer {

// The modes of the output the game's window goes to (GameOutput) on the
// display's default screen, with the screen's depth. `displayName` empty means the DISPLAY environment
// variable. Empty when there is no display to reach, it does not answer
// within a short bound, it lacks XRandR 1.3, or Xlib or libXrandr is missing.
std::optional<DisplayModes> QueryXrandrModes(const std::string& displayName);

// Adds the modes of one output, as found in `resources`, to `result`: none
// unless the output is connected (a disconnected one may still list the
// modes of the monitor it last had).
void AddOutputModes(const _XRRScreenResources& resources, const _XRROutputInfo& output, DisplayModes& result);

// The output a full-screen game goes to: XRandR's primary output when it is
// connected, else the first connected one in the screen's order; null when
// none is connected. `outputs` pairs each output's id with its information.
const _XRROutputInfo* GameOutput(const std::vector<std::pair<unsigned long, const _XRROutputInfo*>>& outputs,
                                 unsigned long primary);

}  // namespace renderer
