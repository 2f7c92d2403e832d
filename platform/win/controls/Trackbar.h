// Trackbars ("msctls_trackbar32"): a 32-bit range with the minimum below the
// maximum, and the thumb's position, always within the range. The player
// moves the thumb with the keys (Left and Up lower the position by the line
// size, Right and Down raise it, Page Up and Page Down move by the page size,
// Home and End go to the ends), with a click in the channel (one page toward
// the click) or by dragging it. Each move tells the parent with WM_HSCROLL
// (WM_VSCROLL with TBS_VERT) and the move's code (TB_LINEUP, ...); the end of
// a key press, click or drag with TB_ENDTRACK. A key that cannot move the
// thumb any further sends nothing.
#pragma once

#include "platform/win/Window.h"

namespace win {

class Trackbar : public Control {
public:
    using Control::Control;

    // A position outside the new range is pulled to the nearer end.
    void SetRange(int minimum, int maximum);
    void SetRangeMin(int minimum) { SetRange(minimum, m_max); }
    void SetRangeMax(int maximum) { SetRange(m_min, maximum); }
    int RangeMin() const { return m_min; }
    int RangeMax() const { return m_max; }
    // Clamped into the range.
    void SetPos(int pos);
    int Pos() const { return m_pos; }
    // Arrow keys move by one line; Page Up and Page Down and clicks in the
    // channel by a page, by default a fifth of the range (at least 1).
    int LineSize() const { return 1; }
    int PageSize() const;

    // A click in the channel at position `at`: one page toward it.
    bool ClickChannel(int at);
    // The thumb dragged to `pos` (clamped), and let go.
    bool DragThumb(int pos);
    bool DropThumb();

    UINT DlgCode() const override;
    bool KeyDown(UINT key) override;
    bool KeyUp(UINT key) override;

private:
    // Moves to `pos` (clamped) and tells the parent with `code`; nothing
    // when the thumb does not move.
    void MoveTo(int pos, UINT code);
    void Notify(UINT code);

    int m_min = 0;  // Win32's default range is 0 to 100
    int m_max = 100;
    int m_pos = 0;
    bool m_dragging = false;
};

}  // namespace win
