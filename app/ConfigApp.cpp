#include "app/ConfigApp.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/afx/FormatString.h"
#include "platform/afx/MessageBox.h"
#include "platform/sys/ErrorText.h"
#include "platform/sys/Registry.h"
#include "settings/ConfigData.h"
#include "ui/ConfigDlg.h"
#include "ui/ConfigResources.h"

namespace {

// Tells the player that `path` could not be written, and why; the program
// then ends with a failure status, so that a script that ran it knows too.
void ReportNotWritten(UINT textId, const std::string& path, int error)
{
    std::string text;
    AfxFormatString2(text, textId, path.c_str(), sys::ErrorText(error).c_str());
    AfxMessageBox(text, MB_ICONWARNING | MB_OK);
    PostQuitMessage(EXIT_FAILURE);
}

}  // namespace

BEGIN_MESSAGE_MAP(CConfigApp, CWinApp)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

// No name: the message boxes are captioned with the executable's name.
CConfigApp::CConfigApp() = default;

CConfigApp::~CConfigApp() = default;

BOOL CConfigApp::InitInstance()
{
    InitCommonControls();
    CWinApp::InitInstance();

    try {
        CConfigData data;
        CConfigDlg dlg(&data);
        m_pMainWnd = &dlg;
        if (dlg.DoModal() != IDOK) {
            return FALSE;
        }
        // Settings that were not saved must not be taken for made: without
        // the file, FirstRun stays as it was.
        if (const int error = data.SaveConfig(); error != 0) {
            ReportNotWritten(IDS_SAVE_FAILED, data.m_szConfigPath, error);
            return FALSE;
        }
        HKEY key = nullptr;
        LONG result = RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Tarnwick\\Quillfen", 0, nullptr,
                                      REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key, nullptr);
        int error = errno;
        if (result == ERROR_SUCCESS) {
            const DWORD firstRun = 0;
            result = RegSetValueExA(key, "FirstRun", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&firstRun),
                                    sizeof firstRun);
            error = errno;
            RegCloseKey(key);
        }
        if (result != ERROR_SUCCESS) {
            ReportNotWritten(IDS_FIRST_RUN_FAILED, RegStoreFile(HKEY_LOCAL_MACHINE), error);
            return FALSE;
        }
        return TRUE;
    } catch (const CConfigData::InitError& e) {
        AfxMessageBox(e.what(), MB_ICONWARNING | MB_OK);
        return FALSE;
    }
}

CConfigApp theApp;
