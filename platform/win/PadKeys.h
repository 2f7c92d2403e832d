// A game controller as a keyboard: the keys each of its buttons stands for,
// so that a player with a pad in hand drives the dialogs through the same
// dialog manager and the same widgets as a player at the keyboard. The table
// is the whole mapping; the presenter only turns the keys into key events.
#pragma once

#include "platform/win/Window.h"

namespace win {

// The controller's inputs the dialogs answer, named by their place on a
// pad (South is the button an Xbox pad labels A, East its B). The left
// stick's four directions count as the directional pad's.
// RightShoulder stays the last: the controller thread counts them by it.
enum class PadButton { Up, Down, Left, Right, South, East, Start, LeftShoulder, RightShoulder };

// What has the keyboard when the button is pressed.
enum class PadTarget {
    Sheet,       // the settings sheet
    MessageBox,  // a message box over it
    OpenList,    // a drop-down list opened on the sheet
};

// A key as the dialog manager takes it; key 0 is none.
struct DialogKey {
    UINT key = 0;
    bool shift = false;
    bool control = false;

    friend bool operator==(const DialogKey&, const DialogKey&) = default;
};

// The key `button` stands for at `target`. `focus` is the sheet's focused
// control (null: none of the window model's), whose kind decides what left
// and right mean: a control whose value moves with Up and Down (an edit
// with an up-down control) takes them as Down and Up.
DialogKey PadKey(PadButton button, PadTarget target, const Window* focus);

// Whether a held button repeats its key, as a held key repeats.
bool PadButtonRepeats(PadButton button);

}  // namespace win
