#include "platform/win/controls/Trackbar.h"

#include <algorithm>

#include "platform/win/Keys.h"

namespace win {

void Trackbar::SetRange(int minimum, int maximum)
{
    m_min = minimum;
    m_max = maximum;
    m_window.Changed(Change::Range);
    SetPos(m_pos);
}

void Trackbar::SetPos(int pos)
{
    pos = std::clamp(pos, m_min, std::max(m_min, m_max));
    if (pos != m_pos) {
        m_pos = pos;
        m_window.Changed(Change::Position);
    }
}

int Trackbar::PageSize() const
{
    return std::max(1, (m_max - m_min) / 5);
}

void Trackbar::Notify(UINT code)
{
    m_window.SendScrollToParent((m_window.Style() & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL, code, m_pos);
}

void Trackbar::MoveTo(int pos, UINT code)
{
    const int before = m_pos;
    SetPos(pos);
    if (m_pos != before) {
        Notify(code);
    }
}

bool Trackbar::ClickChannel(int at)
{
    if (!TakesInput()) {
        return false;
    }
    if (at < m_pos) {
        MoveTo(m_pos - PageSize(), TB_PAGEUP);
    } else if (at > m_pos) {
        MoveTo(m_pos + PageSize(), TB_PAGEDOWN);
    }
    Notify(TB_ENDTRACK);
    return true;
}

bool Trackbar::DragThumb(int pos)
{
    if (!TakesInput()) {
        return false;
    }
    m_dragging = true;
    MoveTo(pos, TB_THUMBTRACK);
    return true;
}

bool Trackbar::DropThumb()
{
    if (!m_dragging) {
        return false;
    }
    m_dragging = false;
    Notify(TB_THUMBPOSITION);
    Notify(TB_ENDTRACK);
    return true;
}

UINT Trackbar::DlgCode() const
{
    return DLGC_WANTARROWS;
}

bool Trackbar::KeyDown(UINT key)
{
    switch (key) {
        case VK_LEFT:
        case VK_UP: MoveTo(m_pos - LineSize(), TB_LINEUP); return true;
        case VK_RIGHT:
        case VK_DOWN: MoveTo(m_pos + LineSize(), TB_LINEDOWN); return true;
        case VK_PRIOR: MoveTo(m_pos - PageSize(), TB_PAGEUP); return true;
        case VK_NEXT: MoveTo(m_pos + PageSize(), TB_PAGEDOWN); return true;
        case VK_HOME: MoveTo(m_min, TB_TOP); return true;
        case VK_END: MoveTo(m_max, TB_BOTTOM); return true;
        default: return false;
    }
}

bool Trackbar::KeyUp(UINT key)
{
    switch (key) {
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END: Notify(TB_ENDTRACK); return true;
        default: return false;
    }
}

}  // namespace win
