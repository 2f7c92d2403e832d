// Up-down controls ("msctls_updown32"): a 16-bit range and position, a buddy
// window, and the arrows. Before every move UDN_DELTAPOS (iPos, iDelta) goes
// to the parent, and the control moves by the answered iDelta, clamped to
// its range, only when the answer is 0; then WM_VSCROLL (WM_HSCROLL with
// UDS_HORZ) SB_THUMBPOSITION tells the new position, and SB_ENDSCROLL the
// release of the arrow.
//
// The up arrow moves toward the upper limit, which may be the smaller
// number. Held down, an arrow repeats with Win32's default acceleration: a
// step of 1, of 5 after two seconds, of 20 after five. With UDS_SETBUDDYINT
// the buddy's text is read when it changes and before each step (a number
// within the range becomes the position; empty text, anything else or a
// number out of range leaves it) and the new position is written back as
// decimal text. With
// UDS_ARROWKEYS the Up and Down keys in the buddy press the arrows. The
// control follows its buddy: while the buddy is disabled it is drawn
// disabled and takes no input.
#pragma once

#include "platform/win/Window.h"

namespace win {

class UpDown : public Control {
public:
    explicit UpDown(Window& window);

    // Limits and position are 16-bit: values are cut to their low 16 bits
    // and read back signed. The lower limit may exceed the upper one. The
    // position stays until the next move or SetPos.
    void SetRange(int lower, int upper);
    int RangeLower() const { return m_lower; }
    int RangeUpper() const { return m_upper; }
    // Clamped into the range; answers the previous position.
    int SetPos(int pos);
    int Pos() const { return m_pos; }
    // Taken at creation from the previous sibling with UDS_AUTOBUDDY.
    Window* Buddy() const { return m_buddy; }

    // The player presses an arrow (+1 up, -1 down): one step now.
    bool Press(int arrow);
    // The arrow is still held `heldMs` milliseconds after the press: one more
    // step, as large as the acceleration makes it by then.
    bool Repeat(int heldMs);
    // The arrow is released.
    void Release();

    void Created() override;
    bool TakesInput() const override;
    bool LooksEnabled() const override;
    bool TakesFocus() const override { return false; }
    bool WatchedKeyDown(Window& watched, UINT key) override;
    void SiblingChanged(Window& sibling, Change what) override;

    // The step an arrow held this long makes.
    static int IncrementAfter(int heldMs);

private:
    void Step(int arrow, int increment);
    void ReadBuddy();
    void WriteBuddy();
    UINT ScrollMessage() const;

    int m_lower = 100;  // Win32's default range counts from 100 down to 0
    int m_upper = 0;
    int m_pos = 0;
    Window* m_buddy = nullptr;
    int m_held = 0;  // the arrow held down, 0 for none
};

}  // namespace win
