#include "platform/win/controls/UpDown.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/win/Keys.h"

namespace win {

namespace {

// Win32's default acceleration: seconds held, and the step from then on.
struct Acceleration {
    int seconds;
    int increment;
};
constexpr Acceleration kAcceleration[] = {{0, 1}, {2, 5}, {5, 20}};

}  // namespace

UpDown::UpDown(Window& window) : Control(window) {}

int UpDown::IncrementAfter(int heldMs)
{
    int increment = kAcceleration[0].increment;
    for (const Acceleration& stage : kAcceleration) {
        if (heldMs >= stage.seconds * 1000) {
            increment = stage.increment;
        }
    }
    return increment;
}

void UpDown::SetRange(int lower, int upper)
{
    m_lower = static_cast<short>(lower);
    m_upper = static_cast<short>(upper);
    m_window.Changed(Change::Range);
}

int UpDown::SetPos(int pos)
{
    const int previous = m_pos;
    pos = std::clamp(static_cast<int>(static_cast<short>(pos)), std::min(m_lower, m_upper),
                     std::max(m_lower, m_upper));
    if (pos != m_pos) {
        m_pos = pos;
        m_window.Changed(Change::Position);
    }
    WriteBuddy();
    return previous;
}

void UpDown::Created()
{
    if (!(m_window.Style() & UDS_AUTOBUDDY)) {
        return;
    }
    m_buddy = m_window.PreviousSibling();
    // Aligned to a side, the control takes its place inside the buddy's
    // edge, as tall as the buddy, and the buddy gives up that width.
    if (m_buddy && (m_window.Style() & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT))) {
        DialogRect own = m_window.Rect();
        DialogRect other = m_buddy->Rect();
        other.cx = static_cast<short>(std::max(0, other.cx - own.cx));
        if (m_window.Style() & UDS_ALIGNRIGHT) {
            own.x = static_cast<short>(other.x + other.cx);
        } else {
            own.x = other.x;
            other.x = static_cast<short>(other.x + own.cx);
        }
        own.y = other.y;
        own.cy = other.cy;
        m_buddy->SetRect(other);
        m_window.SetRect(own);
    }
}

bool UpDown::TakesInput() const
{
    return m_window.AcceptsInput() && (!m_buddy || m_buddy->IsEnabled());
}

bool UpDown::LooksEnabled() const
{
    return m_window.IsEnabled() && (!m_buddy || m_buddy->IsEnabled());
}

void UpDown::SiblingChanged(Window& sibling, Change what)
{
    // Drawn enabled or not as the buddy is.
    if (&sibling == m_buddy && what == Change::Style) {
        m_window.Changed(Change::Style);
    }
    // Win32 reads the buddy's number whenever the position is asked for;
    // following it at once gives the same answers, and screen readers,
    // which read the position, the number the player sees.
    if (&sibling == m_buddy && what == Change::Text) {
        ReadBuddy();
    }
}

bool UpDown::Press(int arrow)
{
    if (!TakesInput() || arrow == 0) {
        return false;
    }
    m_held = arrow > 0 ? 1 : -1;
    Step(m_held, IncrementAfter(0));
    return true;
}

bool UpDown::Repeat(int heldMs)
{
    if (m_held == 0 || !TakesInput()) {
        return false;
    }
    Step(m_held, IncrementAfter(heldMs));
    return true;
}

void UpDown::Release()
{
    if (m_held != 0) {
        m_held = 0;
        m_window.SendScrollToParent(ScrollMessage(), SB_ENDSCROLL, m_pos);
    }
}

bool UpDown::WatchedKeyDown(Window& watched, UINT key)
{
    if (&watched != m_buddy || !(m_window.Style() & UDS_ARROWKEYS) || (key != VK_UP && key != VK_DOWN)) {
        return false;
    }
    if (TakesInput()) {
        Step(key == VK_UP ? 1 : -1, IncrementAfter(0));
    }
    return true;
}

void UpDown::Step(int arrow, int increment)
{
    ReadBuddy();
    // The up arrow moves toward the upper limit, whichever number is larger.
    const int toUpper = m_upper >= m_lower ? 1 : -1;
    NMUPDOWN change;
    change.hdr.hwndFrom = &m_window;
    change.hdr.idFrom = static_cast<UINT_PTR>(m_window.Id());
    change.hdr.code = UDN_DELTAPOS;
    change.iPos = m_pos;
    change.iDelta = arrow * increment * toUpper;
    if (m_window.SendNotifyToParent(change.hdr) != 0) {
        return;
    }
    SetPos(change.iPos + change.iDelta);
    m_window.SendScrollToParent(ScrollMessage(), SB_THUMBPOSITION, m_pos);
}

void UpDown::ReadBuddy()
{
    if (!m_buddy || !(m_window.Style() & UDS_SETBUDDYINT)) {
        return;
    }
    const std::string& text = m_buddy->Text();
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool number = !text.empty() && error == std::errc() && end == text.data() + text.size();
    if (number && value != m_pos && value >= std::min(m_lower, m_upper) && value <= std::max(m_lower, m_upper)) {
        m_pos = value;
        m_window.Changed(Change::Position);
    }
}

void UpDown::WriteBuddy()
{
    if (m_buddy && (m_window.Style() & UDS_SETBUDDYINT)) {
        m_buddy->SetText(std::to_string(m_pos));
    }
}

UINT UpDown::ScrollMessage() const
{
    return (m_window.Style() & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
}

}  // namespace win
