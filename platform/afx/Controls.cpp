#include "platform/afx/Controls.h"

#include <stdexcept>

namespace {

// A wrapper used before DDX_Control bound it is a fault of the dialog code;
// it is reported rather than followed into a null window.
win::Window& Bound(HWND window)
{
    if (!window) {
        throw std::logic_error("control wrapper used before it was bound to its control");
    }
    return *window;
}

}  // namespace

void CComboBox::ResetContent()
{
    Bound(m_hWnd).ResetContent();
}

int CComboBox::AddString(const char* text)
{
    return Bound(m_hWnd).AddString(text ? text : "");
}

int CComboBox::GetCount() const
{
    return Bound(m_hWnd).GetCount();
}

int CComboBox::SetItemData(int index, DWORD_PTR data)
{
    return Bound(m_hWnd).SetItemData(index, data);
}

DWORD_PTR CComboBox::GetItemData(int index) const
{
    return Bound(m_hWnd).GetItemData(index);
}

std::string CComboBox::GetLBText(int index) const
{
    return Bound(m_hWnd).GetItemText(index);
}

int CComboBox::GetCurSel() const
{
    return Bound(m_hWnd).GetCurSel();
}

int CComboBox::SetCurSel(int index)
{
    return Bound(m_hWnd).SetCurSel(index);
}

void CSpinButtonCtrl::SetRange(short lower, short upper)
{
    Bound(m_hWnd).SetRange(lower, upper);
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    const win::Window& control = Bound(m_hWnd);
    lower = static_cast<short>(control.RangeLower());
    upper = static_cast<short>(control.RangeUpper());
}

int CSpinButtonCtrl::SetPos(int pos)
{
    return Bound(m_hWnd).SetPos(pos);
}

int CSpinButtonCtrl::GetPos() const
{
    return Bound(m_hWnd).Pos();
}

CWnd* CSpinButtonCtrl::GetBuddy() const
{
    return FromHandle(Bound(m_hWnd).Buddy());
}

void CSliderCtrl::SetRangeMin(int minimum, BOOL)
{
    Bound(m_hWnd).SetRangeLower(minimum);
}

void CSliderCtrl::SetRangeMax(int maximum, BOOL)
{
    Bound(m_hWnd).SetRangeUpper(maximum);
}

void CSliderCtrl::SetRange(int minimum, int maximum, BOOL)
{
    Bound(m_hWnd).SetRange(minimum, maximum);
}

int CSliderCtrl::GetRangeMin() const
{
    return Bound(m_hWnd).RangeLower();
}

int CSliderCtrl::GetRangeMax() const
{
    return Bound(m_hWnd).RangeUpper();
}

void CSliderCtrl::GetRange(int& minimum, int& maximum) const
{
    minimum = GetRangeMin();
    maximum = GetRangeMax();
}

void CSliderCtrl::SetPos(int pos)
{
    Bound(m_hWnd).SetPos(pos);
}

int CSliderCtrl::GetPos() const
{
    return Bound(m_hWnd).Pos();
}
