// Wrappers of the controls, bound to their controls by DDX_Control (or made
// by CWnd::FromHandle for a control without a member). Each call goes to the
// control's module in the window model; a wrapper that is unbound, or bound
// to a window of another kind, must not be used.
#pragma once

#include <memory>

#include "platform/afx/Wnd.h"
#include "platform/win/DialogTemplate.h"

// Drop-down list combo box.
class CComboBox : public CWnd {
public:
    const char* GetRuntimeClassName() const override { return "CComboBox"; }

    void ResetContent();
    // Appends the text (no sorting) and answers its index.
    int AddString(const char* text);
    int AddString(const std::string& text) { return AddString(text.c_str()); }
    int GetCount() const;
    // CB_ERR when the index is out of range.
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    // CB_ERR when nothing is selected.
    int GetCurSel() const;
    // -1 clears the selection. Sends no notification.
    int SetCurSel(int index);
};

// Up-down control: 16-bit limits and position.
class CSpinButtonCtrl : public CWnd {
public:
    const char* GetRuntimeClassName() const override { return "CSpinButtonCtrl"; }

    void SetRange(short lower, short upper);
    // Each limit as a signed 16-bit number.
    void GetRange(int& lower, int& upper) const;
    // Clamped into the range; answers the previous position.
    int SetPos(int pos);
    int GetPos() const;
    CWnd* GetBuddy() const;
};

// Trackbar.
class CSliderCtrl : public CWnd {
public:
    const char* GetRuntimeClassName() const override { return "CSliderCtrl"; }

    // A position outside the new range is pulled to the range's end. The
    // redraw flag is accepted for form; the presenter shows every change.
    void SetRangeMin(int minimum, BOOL redraw = FALSE);
    void SetRangeMax(int maximum, BOOL redraw = FALSE);
    // Clamped into the range.
    void SetPos(int pos);
    int GetPos() const;
};

// The wrapper class CWnd::FromHandle makes for a window of `kind`: the one
// its row names (ControlKinds.h).
std::unique_ptr<CWnd> MakeTemporaryWrapper(win::ControlKind kind);
