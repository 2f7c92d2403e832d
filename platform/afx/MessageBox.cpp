#include "platform/afx/MessageBox.h"

#include <exception>

#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"
#include "platform/win/Services.h"

int AfxMessageBox(const char* text, UINT type, UINT)
{
    CWinApp* app = AfxGetApp();
    HWND owner = app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : nullptr;
    return win::Services().ShowMessageBox(owner, text ? text : "", AfxGetAppName(), type);
}

int AfxMessageBox(const std::string& text, UINT type, UINT helpId)
{
    return AfxMessageBox(text.c_str(), type, helpId);
}

int AfxMessageBox(UINT promptId, UINT type, UINT helpId)
{
    return AfxMessageBox(LoadString(promptId), type, helpId);
}

void AfxReportCurrentException()
{
    std::string text = "An unexpected error occurred";
    try {
        throw;
    } catch (const std::exception& error) {
        text += ":\n";
        text += error.what();
    } catch (...) {
        text += ".";
    }
    AfxMessageBox(text, MB_ICONERROR | MB_OK);
}
