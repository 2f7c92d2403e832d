// CWnd: a C++ object attached to a model window, with the window and
// dialog-item operations the system's dialog code calls. Notifications from
// a window's controls reach the attached object's message map; an error out
// of a handler is reported to the player and the dialog keeps running.
#pragma once

#include <string>

#include "platform/afx/MessageMap.h"
#include "platform/win/Window.h"

class CWnd;

// The data exchange of a dialog: here it only binds control wrappers to their
// controls, so it is the same in either direction and no values are exchanged.
class CDataExchange {
public:
    explicit CDataExchange(CWnd* dialog) : m_pDlgWnd(dialog) {}
    CWnd* m_pDlgWnd;
};

// Attaches `control` to the dialog's control `id` unless it is attached
// already. A missing control is a fault of the dialog code: std::logic_error.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);

class CWnd : public CCmdTarget, protected win::MessageTarget {
public:
    CWnd() = default;
    ~CWnd() override;

    const char* GetRuntimeClassName() const override { return "CWnd"; }

    // The attached window; null while there is none.
    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The object attached to a window, else a temporary wrapper of the
    // window's class (a CComboBox for a combo box, ...) that lives as long as
    // the window does. Null for a null handle.
    static CWnd* FromHandle(HWND window);
    // The attached object only; null when there is none.
    static CWnd* FromHandlePermanent(HWND window);

    BOOL Attach(HWND window);
    HWND Detach();
    BOOL SubclassDlgItem(int id, CWnd* parent);

    // Window state.
    BOOL EnableWindow(BOOL enable = TRUE);  // answers whether it was disabled before
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int cmdShow);  // answers whether it was shown before
    BOOL IsWindowVisible() const;
    int GetDlgCtrlID() const;

    // Family.
    CWnd* GetParent() const;
    CWnd* GetWindow(UINT relation) const;
    CWnd* GetDlgItem(int id) const;

    // Dialog items, addressed by id.
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    // Checks `checkId` and unchecks every other control with an id in
    // first..last.
    void CheckRadioButton(int firstId, int lastId, int checkId);
    void SetDlgItemText(int id, const char* text);
    void SetDlgItemText(int id, const std::string& text) { SetDlgItemText(id, text.c_str()); }
    std::string GetDlgItemText(int id) const;
    // The value as decimal text, signed or unsigned.
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    // The text read as a decimal number: leading and trailing blanks allowed,
    // nothing else. 0 (and *translated FALSE) when it is no number or does
    // not fit; an unsigned read takes no sign.
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;

    // Runs DoDataExchange, which binds controls in either direction.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    BOOL DestroyWindow();

protected:
    virtual void DoDataExchange(CDataExchange* pDX);

    // Notifications from this window's controls, dispatched through the
    // message map; a handler's error is reported and answered as a refusal.
    LRESULT OnCommand(win::Window& control, UINT code) override;
    LRESULT OnNotify(win::Window& control, NMHDR& header) override;

    // The window was destroyed under this object.
    virtual void PostNcDestroy() {}

private:
    friend class AfxWindowRegistry;
};
