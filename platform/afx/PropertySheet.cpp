#include "platform/afx/PropertySheet.h"

#include <algorithm>

#include "platform/afx/MessageBox.h"

namespace {

// A page template becomes a child of the sheet: no frame, no caption of its
// own, hidden until its tab is shown.
DWORD PageStyle(DWORD templateStyle)
{
    return (templateStyle & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE)) | WS_CHILD;
}

constexpr DWORD kSheetStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

}  // namespace

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
    : m_captionId(captionId), m_parent(parent), m_selectPage(selectPage)
{
    m_psh.dwFlags = PSH_PROPSHEETPAGE | PSH_HASHELP;
}

CPropertySheet::~CPropertySheet()
{
    DestroyWindow();
}

std::string CPropertySheet::GetCaption() const
{
    return LoadString(m_captionId);
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    if (page) {
        m_pages.push_back(page);
    }
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<std::size_t>(index)] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(m_active);
}

INT_PTR CPropertySheet::DoModal()
{
    if (m_hWnd || m_pages.empty()) {
        return -1;
    }
    // A quit already asked for ends any modal loop before it starts.
    if (win::IsQuitPosted()) {
        return -1;
    }
    m_ended = false;
    m_result = 0;
    m_active = -1;

    win::DialogRect size;
    for (int i = 0; i < GetPageCount(); ++i) {
        if (const win::DialogTemplate* page = PageTemplate(i)) {
            size.cx = std::max(size.cx, page->cx);
            size.cy = std::max(size.cy, page->cy);
        }
    }
    HWND sheet = win::CreateWindowFromParams(
        nullptr, win::CreateParams{win::ControlKind::PropertySheet, 0, GetCaption(), kSheetStyle, size, nullptr});
    Attach(sheet);

    const int first = m_selectPage < m_pages.size() ? static_cast<int>(m_selectPage) : 0;
    bool shown = false;
    AfxGuardedCall([&] { shown = ActivatePage(first) != FALSE; });
    if (shown && !win::IsQuitPosted()) {
        sheet->Show(true);
        win::Services().RunModal(*this);
    }
    const INT_PTR result = (shown && m_ended) ? m_result : -1;
    DestroyWindow();
    m_active = -1;
    return result;
}

BOOL CPropertySheet::ActivatePage(int index)
{
    CPropertyPage* page = GetPage(index);
    if (!page) {
        return FALSE;
    }
    if (!m_hWnd) {
        // Before the sheet runs: the page it opens on.
        m_selectPage = static_cast<UINT>(index);
        return TRUE;
    }
    if (index == m_active) {
        return TRUE;
    }
    CPropertyPage* previous = GetActivePage();
    if (previous && !previous->OnKillActive()) {
        return FALSE;
    }
    if (!page->m_hWnd && !CreatePage(index)) {
        return FALSE;
    }
    page->OnSetActive();
    if (previous && previous->m_hWnd) {
        previous->m_hWnd->Show(false);
    }
    m_active = index;
    page->m_hWnd->Show(true);
    return TRUE;
}

bool CPropertySheet::CreatePage(int index)
{
    CPropertyPage* page = GetPage(index);
    const win::DialogTemplate* dialogTemplate = PageTemplate(index);
    if (!dialogTemplate) {
        return false;
    }
    page->Attach(win::CreateDialogFromTemplate(*dialogTemplate, m_hWnd, PageStyle(dialogTemplate->style)));
    page->m_firstSetActive = true;
    // An error out of the page's initialisation is reported; the page stays,
    // as far as it got.
    AfxGuardedCall([&] { page->OnInitDialog(); });
    return true;
}

bool CPropertySheet::HasHelpButton() const
{
    if (m_psh.dwFlags & PSH_HASHELP) {
        return true;
    }
    return std::ranges::any_of(m_pages,
                               [](const CPropertyPage* page) { return (page->m_psp.dwFlags & PSP_HASHELP) != 0; });
}

bool CPropertySheet::PageHasHelp(int index) const
{
    CPropertyPage* page = GetPage(index);
    return page && (page->m_psp.dwFlags & PSP_HASHELP) != 0;
}

std::string CPropertySheet::PageTitle(int index) const
{
    CPropertyPage* page = GetPage(index);
    return page ? page->GetTitle() : std::string();
}

const win::DialogTemplate* CPropertySheet::PageTemplate(int index) const
{
    CPropertyPage* page = GetPage(index);
    return page ? win::FindDialogTemplate(page->GetTemplateId()) : nullptr;
}

win::Window* CPropertySheet::PageWindow(int index) const
{
    CPropertyPage* page = GetPage(index);
    return page ? page->m_hWnd : nullptr;
}

bool CPropertySheet::SelectPage(int index)
{
    if (IsEnded()) {
        return false;
    }
    bool selected = false;
    AfxGuardedCall([&] { selected = ActivatePage(index) != FALSE; });
    return selected;
}

void CPropertySheet::PressOK()
{
    if (IsEnded()) {
        return;
    }
    // An error while applying is reported and the sheet stays open: nothing
    // half-applied is taken as confirmed.
    AfxGuardedCall([&] {
        CPropertyPage* active = GetActivePage();
        if (active && !active->OnKillActive()) {
            return;
        }
        for (int i = 0; i < GetPageCount(); ++i) {
            CPropertyPage* page = GetPage(i);
            if (page->m_hWnd && !page->OnApply()) {
                ActivatePage(i);
                return;
            }
        }
        EndSheet(IDOK);
    });
}

void CPropertySheet::PressCancel()
{
    if (IsEnded()) {
        return;
    }
    // Every page that was made hears of it; one that fails is reported and
    // the sheet still ends, as the player asked.
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* page = GetPage(i);
        if (page->m_hWnd) {
            AfxGuardedCall([&] { page->OnCancel(); });
        }
    }
    EndSheet(IDCANCEL);
}

bool CPropertySheet::IsEnded() const
{
    return m_ended || win::IsQuitPosted();
}

void CPropertySheet::EndSheet(int result)
{
    m_result = result;
    m_ended = true;
    win::Services().ModalStateChanged();
}
