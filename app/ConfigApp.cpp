#include "app/ConfigApp.h"

#include "platform/afx/MessageBox.h"
#include "platform/sys/Registry.h"
#include "settings/ConfigData.h"
#include "ui/ConfigDlg.h"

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
        data.SaveConfig();
        HKEY key = nullptr;
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Tarnwick\\Quillfen", 0, nullptr,
                            REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key, nullptr) == ERROR_SUCCESS) {
            const DWORD firstRun = 0;
            RegSetValueExA(key, "FirstRun", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&firstRun),
                           sizeof firstRun);
            RegCloseKey(key);
        }
        return TRUE;
    } catch (const CConfigData::InitError& e) {
        AfxMessageBox(e.what(), MB_ICONWARNING | MB_OK);
        return FALSE;
    }
}

CConfigApp theApp;
