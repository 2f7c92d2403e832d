// The dialog manager: the keyboard of a dialog, as Win32's dialog boxes take
// it. The controls of a dialog form groups in template order, each from a
// control with WS_GROUP up to the next one; Tab walks the WS_TABSTOP
// controls and enters a radio group at its checked button, the arrow keys
// walk a group and check an automatic radio button reached that way, Enter presses a focused push button, and the
// space bar and every key a control takes (DLGC_*) go to the focused control.
#pragma once

#include <vector>

#include "platform/win/Window.h"

namespace win {

// The controls of the group `control` belongs to, in template order: from
// the nearest sibling at or before it with WS_GROUP up to the next one.
std::vector<Window*> GroupOf(Window& control);

// The next (or previous) control of the group after `control` that is shown,
// enabled and can take the focus, wrapping within the group
// (GetNextDlgGroupItem); `control` itself when it is the only one.
Window* NextDlgGroupItem(Window& control, bool previous);

// The next (or previous) shown and enabled WS_TABSTOP control of `dialog`
// after `control`, wrapping around (GetNextDlgTabItem); from null, the first
// (or last). Null when the dialog has none. A radio group is one stop: its
// checked button, or its first enabled one when no enabled one is checked.
Window* NextDlgTabItem(Window& dialog, Window* control, bool previous);

// A key pressed while the focus is in `dialog` (IsDialogMessage). Answers
// whether the dialog or its control used it; a key it leaves belongs to the
// frame around the dialog: Enter and Esc (OK and Cancel of the sheet), and
// Tab when the walk would wrap past the dialog's last (or first) tab stop.
bool DialogKeyDown(Window& dialog, UINT key, bool shift = false);
// A key released while the focus is in `dialog`.
bool DialogKeyUp(Window& dialog, UINT key);

}  // namespace win
