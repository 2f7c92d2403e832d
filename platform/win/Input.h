// The player's input, as the model takes it. A presenter turns clicks, key
// presses and selections into these calls, and tests call them directly;
// either way the control changes and notifies its parent exactly as a user's
// action would. Each answers false, changing nothing, when the control does
// not take input (disabled, hidden, or of another kind).
#pragma once

#include <string_view>

#include "platform/win/Window.h"

namespace win {

// A click (or the space bar) on a button: an automatic check box toggles, an
// automatic radio button checks itself and unchecks the other radio buttons of
// its group (a group runs from a control with WS_GROUP up to the next one);
// then BN_CLICKED goes to the parent.
bool ClickButton(Window& button);

// The player picks item `index` of a combo box: when that changes the
// selection, CBN_SELCHANGE goes to the parent.
bool SelectComboItem(Window& combo, int index);

// Arrow presses on an up-down control (or arrow keys in its buddy, with
// UDS_ARROWKEYS): `arrows` > 0 for the up arrow, < 0 for the down arrow. The
// up arrow moves toward the upper limit, which may be the smaller number.
// Before each move UDN_DELTAPOS (iPos, iDelta) goes to the parent; the control
// moves by the answered iDelta, clamped to its range, only when the answer is
// 0. With UDS_SETBUDDYINT a number typed into the buddy is taken as the
// current position first, and the new position is written back to it.
bool UpDownStep(Window& upDown, int arrows);

// The player drags a trackbar's thumb to `pos` (clamped into the range).
bool MoveTrackbar(Window& trackbar, int pos);

// The player replaces an edit's text by typing `text`. A read-only edit takes
// nothing; an ES_NUMBER edit drops every character that is not a digit.
bool TypeText(Window& edit, std::string_view text);

}  // namespace win
