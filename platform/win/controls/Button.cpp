#include "platform/win/controls/Button.h"

#include "platform/win/DialogManager.h"
#include "platform/win/Keys.h"

namespace win {

namespace {

// The type of a button kind. No other kind is made a button (ControlKinds.cpp);
// they are named here so that the compiler shows this place a new kind.
Button::Type TypeOf(ControlKind kind)
{
    switch (kind) {
        case ControlKind::PushButton: return Button::Type::Push;
        case ControlKind::CheckBox: return Button::Type::AutoCheckBox;
        case ControlKind::RadioButton: return Button::Type::AutoRadioButton;
        case ControlKind::Dialog:
        case ControlKind::PropertySheet:
        case ControlKind::GroupBox:
        case ControlKind::Static:
        case ControlKind::Edit:
        case ControlKind::ComboBox:
        case ControlKind::UpDown:
        case ControlKind::Trackbar: break;
    }
    return Button::Type::Push;
}

}  // namespace

Button::Button(Window& window) : Control(window), m_type(TypeOf(window.Kind())) {}

void Button::SetCheck(UINT state)
{
    if (m_type == Type::Push) {
        return;
    }
    // A radio button is a tab stop exactly while it is checked (BM_SETCHECK
    // moves WS_TABSTOP with the check), so Tab enters its group at the
    // checked button, whatever the template gave it.
    if (m_type == Type::AutoRadioButton) {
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
    switch (m_type) {
        case Type::AutoCheckBox: SetCheck(m_check == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED); break;
        case Type::AutoRadioButton:
            SetCheck(BST_CHECKED);
            for (Window* mate : GroupOf(m_window)) {
                if (mate != &m_window && mate->Kind() == ControlKind::RadioButton) {
                    As<Button>(mate)->SetCheck(BST_UNCHECKED);
                }
            }
            break;
        case Type::Push: break;
    }
    m_window.SendCommandToParent(BN_CLICKED);
    return true;
}

UINT Button::DlgCode() const
{
    switch (m_type) {
        case Type::Push: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case Type::AutoCheckBox: return DLGC_BUTTON;
        case Type::AutoRadioButton: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    }
    return DLGC_BUTTON;
}

bool Button::KeyDown(UINT key)
{
    return key == VK_SPACE && Click();
}

}  // namespace win
