// Who hears what the game controllers do.
#pragma once

#include <functional>

#include "platform/win/PadKeys.h"

namespace qtui {

// Told a pad button became held (true) or was let go (false), and the
// number of controllers connected when it changed.
struct PadListeners {
    std::function<void(win::PadButton button, bool held)> button;
    std::function<void(int connected)> controllers;
};

}  // namespace qtui
