// Drop-down list combo boxes: items in the order of insertion, each with
// 32-bit data, and the selection (CB_RESETCONTENT, CB_ADDSTRING, CB_GETCOUNT,
// CB_GETLBTEXT, CB_SETITEMDATA, CB_GETITEMDATA, CB_GETCURSEL, CB_SETCURSEL).
// The player's choice, from the list or from the arrow keys of the closed
// box, sends CBN_SELCHANGE; the program's SetCurSel never does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win/Window.h"

namespace win {

class ComboBox : public Control {
public:
    using Control::Control;

    void ResetContent();
    // Appends; answers the new item's index.
    int AddString(std::string_view text);
    int GetCount() const { return static_cast<int>(m_items.size()); }
    // Empty for an index out of range.
    std::string GetItemText(int index) const;
    // CB_ERR for an index out of range.
    int SetItemData(int index, DWORD_PTR data);
    // CB_ERR as DWORD_PTR for an index out of range.
    DWORD_PTR GetItemData(int index) const;
    // CB_ERR when nothing is selected.
    int GetCurSel() const { return m_curSel; }
    // -1 or an index out of range clears the selection and answers CB_ERR.
    int SetCurSel(int index);

    // The player picks item `index`: CBN_SELCHANGE when that changes the
    // selection. False when the box takes no input or has no such item.
    bool Choose(int index);

    UINT DlgCode() const override;
    // Closed, the box steps through its items: Up and Left to the previous
    // one, Down and Right to the next, Home and End to the ends.
    bool KeyDown(UINT key) override;

private:
    struct Item {
        std::string text;
        DWORD_PTR data = 0;
    };
    std::vector<Item> m_items;
    int m_curSel = CB_ERR;
};

}  // namespace win
