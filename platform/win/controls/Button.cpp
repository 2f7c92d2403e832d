#include "platform/win/controls/Button.h"

#include "platform/win/DialogManager.h"
#include "platform/win/Keys.h"

namespace win {

void Button::SetCheck(UINT state)
{
    if (m_window.Kind() == ControlKind::PushButton) {
        return;
    }
    // A radio button is a tab stop exactly while it is checked (BM_SETCHECK
    // moves WS_TABSTOP with the check), so Tab enters its group at the
    // checked button, whatever the template gave it.
    if (m_window.Kind() == ControlKind::RadioButton) {
        m_window.SetStyle(state == BST_CHECKED ? m_window.Style() | WS_TABSTOP : m_window.Style() & ~WS_TABSTOP);
    }
    if (state != m_check) {
        m_check = state;
        m_window.Changed(Change::Check);
    }
}

bool Button::Click()
{
    if (!TakesInput()) {
        return false;
    }
    switch (m_window.Kind()) {
        case ControlKind::CheckBox: SetCheck(m_check == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED); break;
        case ControlKind::RadioButton:
            SetCheck(BST_CHECKED);
            for (Window* mate : GroupOf(m_window)) {
                if (mate != &m_window && mate->Kind() == ControlKind::RadioButton) {
                    As<Button>(mate)->SetCheck(BST_UNCHECKED);
                }
            }
            break;
        default: break;
    }
    m_window.SendCommandToParent(BN_CLICKED);
    return true;
}

UINT Button::DlgCode() const
{
    switch (m_window.Kind()) {
        case ControlKind::PushButton: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case ControlKind::RadioButton: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        default: return DLGC_BUTTON;
    }
}

bool Button::KeyDown(UINT key)
{
    return key == VK_SPACE && Click();
}

}  // namespace win
