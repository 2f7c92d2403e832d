// A game controller's buttons and left stick, as SDL's game controller
// subsystem names them, turned into the pad buttons the dialogs answer
// (platform/win/PadKeys.h).
#pragma once

#include <optional>

#include "platform/win/PadKeys.h"

namespace qtui {

// The pad button an SDL game controller button (SDL_GameControllerButton)
// is; nothing for a button the dialogs do not use (Back, Guide, the sticks'
// buttons, paddles).
std::optional<win::PadButton> PadButtonOf(int controllerButton);

// Where a stick axis stands: -1 toward its negative end (left, or up), +1
// toward its positive end, 0 in the middle. It leaves the middle past half
// its travel and comes back only inside a third, so a thumb resting near the
// threshold does not press and release in turn; `previous` is where it stood.
int StickStep(int value, int previous);

}  // namespace qtui
