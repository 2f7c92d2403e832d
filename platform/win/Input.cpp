#include "platform/win/Input.h"

#include <cctype>
#include <charconv>
#include <string>

namespace win {

namespace {

// The radio buttons that share a group with `button`: from the nearest
// sibling at or before it that starts a group, up to the next one.
void UncheckGroupMates(Window& button)
{
    Window* first = &button;
    while (!(first->Style() & WS_GROUP) && first->PreviousSibling()) {
        first = first->PreviousSibling();
    }
    for (Window* mate = first; mate; mate = mate->NextSibling()) {
        if (mate != first && (mate->Style() & WS_GROUP)) {
            break;
        }
        if (mate != &button && mate->Kind() == ControlKind::RadioButton) {
            mate->SetCheck(BST_UNCHECKED);
        }
    }
}

// The buddy's text as a number, the way the control reads back what the
// player typed.
bool ReadBuddyNumber(const Window& upDown, int& value)
{
    const Window* buddy = upDown.Buddy();
    if (!buddy || !(upDown.Style() & UDS_SETBUDDYINT)) {
        return false;
    }
    const std::string& text = buddy->Text();
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

bool ClickButton(Window& button)
{
    if (!button.AcceptsInput()) {
        return false;
    }
    switch (button.Kind()) {
    case ControlKind::PushButton:
        break;
    case ControlKind::CheckBox:
        button.SetCheck(button.GetCheck() == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED);
        break;
    case ControlKind::RadioButton:
        button.SetCheck(BST_CHECKED);
        UncheckGroupMates(button);
        break;
    default:
        return false;
    }
    button.SendCommandToParent(BN_CLICKED);
    return true;
}

bool SelectComboItem(Window& combo, int index)
{
    if (!combo.AcceptsInput() || combo.Kind() != ControlKind::ComboBox || index < 0 ||
        index >= combo.GetCount()) {
        return false;
    }
    if (combo.GetCurSel() != index) {
        combo.SetCurSel(index);
        combo.SendCommandToParent(CBN_SELCHANGE);
    }
    return true;
}

bool UpDownStep(Window& upDown, int arrows)
{
    if (!upDown.AcceptsInput() || upDown.Kind() != ControlKind::UpDown) {
        return false;
    }
    // The up arrow moves toward the upper limit, whichever number is larger.
    const int toUpper = upDown.RangeUpper() >= upDown.RangeLower() ? 1 : -1;
    const int step = arrows > 0 ? toUpper : -toUpper;
    for (int i = 0; i < (arrows > 0 ? arrows : -arrows); ++i) {
        int typed = 0;
        if (ReadBuddyNumber(upDown, typed)) {
            upDown.SetPos(typed);
        }
        NMUPDOWN change;
        change.hdr.hwndFrom = &upDown;
        change.hdr.idFrom = static_cast<UINT_PTR>(upDown.Id());
        change.hdr.code = UDN_DELTAPOS;
        change.iPos = upDown.Pos();
        change.iDelta = step;
        if (upDown.SendNotifyToParent(change.hdr) != 0) {
            continue;
        }
        upDown.SetPos(change.iPos + change.iDelta);
    }
    return true;
}

bool MoveTrackbar(Window& trackbar, int pos)
{
    if (!trackbar.AcceptsInput() || trackbar.Kind() != ControlKind::Trackbar) {
        return false;
    }
    trackbar.SetPos(pos);
    return true;
}

bool TypeText(Window& edit, std::string_view text)
{
    if (!edit.AcceptsInput() || edit.Kind() != ControlKind::Edit || (edit.Style() & ES_READONLY)) {
        return false;
    }
    std::string typed;
    for (char c : text) {
        if (!(edit.Style() & ES_NUMBER) || std::isdigit(static_cast<unsigned char>(c))) {
            typed += c;
        }
    }
    if (typed != edit.Text()) {
        edit.SetText(typed);
        edit.SendCommandToParent(EN_CHANGE);
    }
    return true;
}

}  // namespace win
