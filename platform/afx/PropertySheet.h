// A modal property sheet: a caption, tabs for its pages, OK and Cancel, and
// Apply and Help unless the flags leave them out. DoModal shows the selected
// page at once and every other page when its tab is first chosen; OK applies
// every page whose window exists, in page order, and answers IDOK; Cancel,
// Esc and the close box run OnCancel of every page whose window exists,
// apply nothing and answer IDCANCEL; a quit request ends the loop with -1, as
// does a sheet whose first page cannot be made.
#pragma once

#include <string>
#include <vector>

#include "platform/afx/PropertyPage.h"
#include "platform/win/Services.h"

inline constexpr DWORD PSH_DEFAULT = 0x0;
inline constexpr DWORD PSH_PROPSHEETPAGE = 0x8;
inline constexpr DWORD PSH_NOAPPLYNOW = 0x80;
inline constexpr DWORD PSH_HASHELP = 0x200;

struct PROPSHEETHEADER {
    DWORD dwFlags = PSH_DEFAULT;
};

class CPropertySheet : public CWnd, public win::ModalSheet {
public:
    // The caption is string `captionId`. The header starts with PSH_HASHELP,
    // as the framework gives every sheet of an application with help.
    explicit CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;

    const char* GetRuntimeClassName() const override { return "CPropertySheet"; }

    PROPSHEETHEADER m_psh;

    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    CPropertyPage* GetActivePage() const;
    // The caption string.
    std::string GetCaption() const;

    // IDOK, IDCANCEL, or -1 (quit requested, or the sheet could not be made).
    virtual INT_PTR DoModal();

    // The modal loop's view of the sheet.
    win::Window* SheetWindow() const override { return m_hWnd; }
    int PageCount() const override { return GetPageCount(); }
    std::string PageTitle(int index) const override;
    const win::DialogTemplate* PageTemplate(int index) const override;
    win::Window* PageWindow(int index) const override;
    int ActivePage() const override { return m_active; }
    bool HasApplyButton() const override { return (m_psh.dwFlags & PSH_NOAPPLYNOW) == 0; }
    // Help is there when the sheet asks for it or any page does, as in
    // Win32, and usable on the pages that ask for it.
    bool HasHelpButton() const override;
    bool PageHasHelp(int index) const override;
    bool SelectPage(int index) override;
    void PressOK() override;
    void PressCancel() override;
    bool IsEnded() const override;

private:
    // Shows the page's tab, creating the page the first time.
    BOOL ActivatePage(int index);
    bool CreatePage(int index);
    void EndSheet(int result);

    UINT m_captionId;
    CWnd* m_parent;
    UINT m_selectPage;
    std::vector<CPropertyPage*> m_pages;
    int m_active = -1;
    int m_result = 0;
    bool m_ended = false;
};
