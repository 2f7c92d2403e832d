#include "platform/win/DialogManager.h"

#include <algorithm>

#include "platform/win/Keys.h"
#include "platform/win/controls/Button.h"

namespace win {

namespace {

bool CanFocus(const Window& control)
{
    return control.AcceptsInput() && control.Behaviour().TakesFocus();
}

bool IsArrow(UINT key)
{
    return key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN;
}

std::size_t ZOrder(const Window& control)
{
    std::size_t index = 0;
    for (const Window* before = control.PreviousSibling(); before; before = before->PreviousSibling()) {
        ++index;
    }
    return index;
}

// Where Tab enters the radio group `radio` belongs to: the button that is
// its tab stop (the checked one) when it can take the focus, else the first
// that can. Null when none can.
Window* RadioGroupEntry(Window& radio)
{
    Window* first = nullptr;
    for (Window* mate : GroupOf(radio)) {
        if (mate->Kind() != ControlKind::RadioButton || !CanFocus(*mate)) {
            continue;
        }
        if (mate->Style() & WS_TABSTOP) {
            return mate;
        }
        if (!first) {
            first = mate;
        }
    }
    return first;
}

// Whether Tab stops at `control`: a WS_TABSTOP control that can take the
// focus, and the entry of a radio group. A group none of whose buttons is a
// usable stop (none checked yet, or the checked one disabled) would
// otherwise be out of the keyboard's reach, its choice out of every
// keyboard-only player's and screen-reader user's.
bool IsTabStop(Window& control)
{
    if (!CanFocus(control)) {
        return false;
    }
    if (control.Style() & WS_TABSTOP) {
        return true;
    }
    return control.Kind() == ControlKind::RadioButton && RadioGroupEntry(control) == &control;
}

// The focused control, when it is one of `dialog`'s own.
Window* FocusIn(Window& dialog)
{
    Window* focus = GetFocus();
    return focus && focus->Parent() == &dialog ? focus : nullptr;
}

// An automatic radio button reached by an arrow key checks itself and tells
// its parent, as a click would; one already checked says nothing.
void ArriveByArrow(Window& control)
{
    Button* radio = As<Button>(&control);
    if (radio && control.Kind() == ControlKind::RadioButton && radio->GetCheck() != BST_CHECKED) {
        radio->Click();
    }
}

}  // namespace

std::vector<Window*> GroupOf(Window& control)
{
    Window* first = &control;
    while (!(first->Style() & WS_GROUP) && first->PreviousSibling()) {
        first = first->PreviousSibling();
    }
    std::vector<Window*> group{first};
    for (Window* mate = first->NextSibling(); mate && !(mate->Style() & WS_GROUP); mate = mate->NextSibling()) {
        group.push_back(mate);
    }
    return group;
}

Window* NextDlgGroupItem(Window& control, bool previous)
{
    const std::vector<Window*> group = GroupOf(control);
    const auto self = std::ranges::find(group, &control);
    const auto count = static_cast<std::ptrdiff_t>(group.size());
    const std::ptrdiff_t at = self - group.begin();
    for (std::ptrdiff_t step = 1; step < count; ++step) {
        Window* candidate =
            group[static_cast<std::size_t>(((previous ? at - step : at + step) % count + count) % count)];
        if (CanFocus(*candidate)) {
            return candidate;
        }
    }
    return &control;
}

Window* NextDlgTabItem(Window& dialog, Window* control, bool previous)
{
    std::vector<Window*> stops;
    for (std::size_t i = 0; i < dialog.ChildCount(); ++i) {
        Window* child = dialog.Child(i);
        if (child == control || IsTabStop(*child)) {
            stops.push_back(child);
        }
    }
    if (previous) {
        std::ranges::reverse(stops);
    }
    const auto self = std::ranges::find(stops, control);
    if (self == stops.end()) {
        return stops.empty() ? nullptr : stops.front();
    }
    if (self + 1 != stops.end()) {
        return *(self + 1);
    }
    return stops.front() == control ? nullptr : stops.front();
}

bool DialogKeyDown(Window& dialog, UINT key, bool shift)
{
    Window* focus = FocusIn(dialog);
    if (!focus) {
        return false;
    }
    // A window watching the focused one (an up-down control and its buddy)
    // sees the key first.
    for (std::size_t i = 0; i < dialog.ChildCount(); ++i) {
        Window* sibling = dialog.Child(i);
        if (sibling != focus && sibling->Behaviour().WatchedKeyDown(*focus, key)) {
            return true;
        }
    }
    Control& control = focus->Behaviour();
    const UINT code = control.DlgCode();
    if (key == VK_TAB && !(code & DLGC_WANTTAB)) {
        Window* next = NextDlgTabItem(dialog, focus, shift);
        // Past the last tab stop (or before the first) the frame goes on.
        const bool wrapped = !next || (shift ? ZOrder(*next) >= ZOrder(*focus) : ZOrder(*next) <= ZOrder(*focus));
        if (wrapped) {
            return false;
        }
        SetFocus(next);
        return true;
    }
    if (IsArrow(key) && !(code & DLGC_WANTARROWS)) {
        Window* next = NextDlgGroupItem(*focus, key == VK_LEFT || key == VK_UP);
        if (next != focus) {
            SetFocus(next);
            ArriveByArrow(*next);
        }
        return true;
    }
    if (key == VK_RETURN && (code & DLGC_UNDEFPUSHBUTTON)) {
        As<Button>(focus)->Click();
        return true;
    }
    if (key == VK_RETURN || key == VK_ESCAPE) {
        return false;
    }
    return control.KeyDown(key);
}

bool DialogKeyUp(Window& dialog, UINT key)
{
    Window* focus = FocusIn(dialog);
    return focus && focus->Behaviour().KeyUp(key);
}

}  // namespace win
