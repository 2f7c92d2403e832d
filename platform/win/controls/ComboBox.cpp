#include "platform/win/controls/ComboBox.h"

#include <algorithm>

#include "platform/win/Keys.h"

namespace win {

void ComboBox::ResetContent()
{
    m_items.clear();
    m_curSel = CB_ERR;
    m_window.Changed(Change::Items);
    m_window.Changed(Change::Selection);
    m_window.SetText("");
}

int ComboBox::AddString(std::string_view text)
{
    m_items.push_back(Item{std::string(text), 0});
    m_window.Changed(Change::Items);
    return GetCount() - 1;
}

std::string ComboBox::GetItemText(int index) const
{
    return index >= 0 && index < GetCount() ? m_items[static_cast<std::size_t>(index)].text : std::string();
}

int ComboBox::SetItemData(int index, DWORD_PTR data)
{
    if (index < 0 || index >= GetCount()) {
        return CB_ERR;
    }
    m_items[static_cast<std::size_t>(index)].data = data;
    m_window.Changed(Change::Items);
    return 0;
}

DWORD_PTR ComboBox::GetItemData(int index) const
{
    if (index < 0 || index >= GetCount()) {
        return static_cast<DWORD_PTR>(CB_ERR);
    }
    return m_items[static_cast<std::size_t>(index)].data;
}

int ComboBox::SetCurSel(int index)
{
    const int selection = (index >= 0 && index < GetCount()) ? index : CB_ERR;
    if (selection != m_curSel) {
        m_curSel = selection;
        m_window.Changed(Change::Selection);
    }
    // A drop-down list shows the selected item as its text.
    m_window.SetText(GetItemText(selection));
    return selection;
}

bool ComboBox::Choose(int index)
{
    if (!TakesInput() || index < 0 || index >= GetCount()) {
        return false;
    }
    if (index != m_curSel) {
        SetCurSel(index);
        m_window.SendCommandToParent(CBN_SELCHANGE);
    }
    return true;
}

UINT ComboBox::DlgCode() const
{
    return DLGC_WANTARROWS;
}

bool ComboBox::KeyDown(UINT key)
{
    if (GetCount() == 0) {
        return false;
    }
    const int last = GetCount() - 1;
    switch (key) {
        case VK_UP:
        case VK_LEFT: Choose(std::max(0, m_curSel - 1)); return true;
        case VK_DOWN:
        case VK_RIGHT: Choose(m_curSel == CB_ERR ? 0 : std::min(last, m_curSel + 1)); return true;
        case VK_HOME: Choose(0); return true;
        case VK_END: Choose(last); return true;
        default: return false;
    }
}

}  // namespace win
