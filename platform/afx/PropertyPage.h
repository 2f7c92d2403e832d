// A page of a property sheet, built on a dialog template. Its window, and
// everything OnInitDialog does, exist only once the sheet first shows its tab.
#pragma once

#include <string>

#include "platform/afx/Wnd.h"

inline constexpr DWORD PSP_DEFAULT = 0x0;
inline constexpr DWORD PSP_USETITLE = 0x8;
inline constexpr DWORD PSP_HASHELP = 0x20;

struct PROPSHEETPAGE {
    DWORD dwFlags = PSP_DEFAULT;
};

class CPropertySheet;

class CPropertyPage : public CWnd {
public:
    // A page on template `templateId`; its tab shows the template's caption
    // unless `captionId` names a string. The page starts with PSP_HASHELP,
    // as the framework gives every page of an application with help.
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);

    const char* GetRuntimeClassName() const override { return "CPropertyPage"; }

    PROPSHEETPAGE m_psp;

    UINT GetTemplateId() const { return m_templateId; }
    // The tab's title.
    std::string GetTitle() const;

    // The page's window was created: binds the controls (UpdateData(FALSE)).
    virtual BOOL OnInitDialog();
    // The tab is shown; after the first time the data exchange runs again.
    virtual BOOL OnSetActive();
    // The tab is left (or OK pressed): the data exchange runs.
    virtual BOOL OnKillActive();
    // OK: runs OnOK.
    virtual BOOL OnApply();
    virtual void OnOK();
    // Cancel, Esc or the close box, on every page whose window exists.
    virtual void OnCancel();

private:
    friend class CPropertySheet;

    UINT m_templateId;
    UINT m_captionId;
    bool m_firstSetActive = true;
};
