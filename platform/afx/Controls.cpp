#include "platform/afx/Controls.h"

#include <stdexcept>

#include "platform/win/controls/ComboBox.h"
#include "platform/win/controls/Trackbar.h"
#include "platform/win/controls/UpDown.h"

namespace {

// A wrapper used before DDX_Control bound it, or bound to a control of
// another kind, is a fault of the dialog code; it is reported rather than
// followed into a null window.
template <class Kind>
Kind& Bound(HWND window)
{
    if (!window) {
        throw std::logic_error("control wrapper used before it was bound to its control");
    }
    Kind* control = win::As<Kind>(window);
    if (!control) {
        throw std::logic_error(std::string("control wrapper bound to a ") + window->ClassName() + " control");
    }
    return *control;
}

}  // namespace

void CComboBox::ResetContent()
{
    Bound<win::ComboBox>(m_hWnd).ResetContent();
}

int CComboBox::AddString(const char* text)
{
    return Bound<win::ComboBox>(m_hWnd).AddString(text ? text : "");
}

int CComboBox::GetCount() const
{
    return Bound<win::ComboBox>(m_hWnd).GetCount();
}

int CComboBox::SetItemData(int index, DWORD_PTR data)
{
    return Bound<win::ComboBox>(m_hWnd).SetItemData(index, data);
}

DWORD_PTR CComboBox::GetItemData(int index) const
{
    return Bound<win::ComboBox>(m_hWnd).GetItemData(index);
}

int CComboBox::GetCurSel() const
{
    return Bound<win::ComboBox>(m_hWnd).GetCurSel();
}

int CComboBox::SetCurSel(int index)
{
    return Bound<win::ComboBox>(m_hWnd).SetCurSel(index);
}

void CSpinButtonCtrl::SetRange(short lower, short upper)
{
    Bound<win::UpDown>(m_hWnd).SetRange(lower, upper);
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    const win::UpDown& control = Bound<win::UpDown>(m_hWnd);
    lower = static_cast<short>(control.RangeLower());
    upper = static_cast<short>(control.RangeUpper());
}

int CSpinButtonCtrl::SetPos(int pos)
{
    return Bound<win::UpDown>(m_hWnd).SetPos(pos);
}

int CSpinButtonCtrl::GetPos() const
{
    return Bound<win::UpDown>(m_hWnd).Pos();
}

CWnd* CSpinButtonCtrl::GetBuddy() const
{
    return FromHandle(Bound<win::UpDown>(m_hWnd).Buddy());
}

void CSliderCtrl::SetRangeMin(int minimum, BOOL)
{
    Bound<win::Trackbar>(m_hWnd).SetRangeMin(minimum);
}

void CSliderCtrl::SetRangeMax(int maximum, BOOL)
{
    Bound<win::Trackbar>(m_hWnd).SetRangeMax(maximum);
}

void CSliderCtrl::SetPos(int pos)
{
    Bound<win::Trackbar>(m_hWnd).SetPos(pos);
}

int CSliderCtrl::GetPos() const
{
    return Bound<win::Trackbar>(m_hWnd).Pos();
}

std::unique_ptr<CWnd> MakeTemporaryWrapper(win::ControlKind kind)
{
    switch (win::RowOf(kind).wrapper) {
        case win::WrapperClass::CWnd: return std::make_unique<CWnd>();
        case win::WrapperClass::CComboBox: return std::make_unique<CComboBox>();
        case win::WrapperClass::CSpinButtonCtrl: return std::make_unique<CSpinButtonCtrl>();
        case win::WrapperClass::CSliderCtrl: return std::make_unique<CSliderCtrl>();
    }
    return std::make_unique<CWnd>();
}
