#include "platform/afx/ProgressBox.h"

#include <utility>

#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"
#include "platform/win/Services.h"

CProgressBox::CProgressBox(std::string text) : m_text(std::move(text)) {}

CProgressBox::~CProgressBox()
{
    if (m_bShown) win::Services().EndProgress();
}

void CProgressBox::Step(int done, int total)
{
    CWinApp* app = AfxGetApp();
    HWND owner = app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : nullptr;
    win::Services().ShowProgress(owner, m_text, AfxGetAppName(), done, total);
    m_bShown = true;
}
