// Push buttons, automatic check boxes and automatic radio buttons: the check
// state (BM_GETCHECK, BM_SETCHECK) and the click, from the mouse, the space
// bar or the dialog manager, which ends in BN_CLICKED.
#pragma once

#include "platform/win/Window.h"

namespace win {

class Button : public Control {
public:
    // The button types the templates use (BS_PUSHBUTTON, BS_AUTOCHECKBOX,
    // BS_AUTORADIOBUTTON), one kind of window each.
    enum class Type { Push, AutoCheckBox, AutoRadioButton };

    explicit Button(Window& window);

    Type GetType() const { return m_type; }

    // Push buttons have no check state and keep BST_UNCHECKED. A radio
    // button has WS_TABSTOP while checked and loses it when unchecked.
    UINT GetCheck() const { return m_check; }
    void SetCheck(UINT state);

    // A click: an automatic check box toggles, an automatic radio button
    // checks itself and unchecks the other radio buttons of its group; then
    // BN_CLICKED goes to the parent. False, changing nothing, when the button
    // takes no input.
    bool Click();

    UINT DlgCode() const override;
    // The space bar clicks.
    bool KeyDown(UINT key) override;

private:
    Type m_type;
    UINT m_check = BST_UNCHECKED;
};

}  // namespace win
