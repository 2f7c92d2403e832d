#include "app/ConfigApp.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/afx/FormatString.h"
#include "platform/afx/MessageBox.h"
#include "platform/sys/Folders.h"
#include "platform/sys/Registry.h"
#include "settings/ConfigData.h"
#include "settings/DataFolder.h"
#include "ui/ConfigDlg.h"
#include "ui/ConfigResources.h"
#include "ui/FailureReason.h"
#include "ui/SaveWaitBox.h"

namespace {

// Tells the player that `path` could not be written, and why, and answers
// whether the player, having fixed the cause, asks to try again.
bool RetryAfterNotWritten(UINT textId, const std::string& path, int error)
{
    std::string text;
    AfxFormatString2(text, textId, path.c_str(), FailureReason(error).c_str());
    return AfxMessageBox(text, MB_ICONWARNING | MB_RETRYCANCEL) == IDRETRY;
}

// Saves the settings: 0, or the error number that says why not. While the
// save waits for another program's lock on the file, the player sees it.
int SaveSettings(CConfigData& data)
{
    CSaveWaitBox waiting(data.m_szConfigPath);
    return data.SaveConfig();
}

// Sets FirstRun to 0: 0 when it was written, else the system's error number.
int WriteFirstRun()
{
    CSaveWaitBox waiting(RegStoreFile(HKEY_LOCAL_MACHINE));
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
    return result == ERROR_SUCCESS ? 0 : (error != 0 ? error : EIO);
}

// Ends the program with a failure status, so that a launcher or a script
// that ran it can tell.
BOOL EndWithFailure()
{
    PostQuitMessage(EXIT_FAILURE);
    return FALSE;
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
        std::string lookedIn;
        if (!EnterDataFolder(sys::ExecutableFolder(), lookedIn))
            throw CConfigData::InitError("Cannot find the game's data folder; looked for\n" + lookedIn);
        CConfigData data;
        CConfigDlg dlg(&data);
        m_pMainWnd = &dlg;
        if (const INT_PTR result = dlg.DoModal(); result != IDOK) {
            // Cancel ends the program as ever; a sheet that never ran (the adapter
            // offers none of the modes) is a start that failed.
            return result == -1 ? EndWithFailure() : FALSE;
        }
        // Until the player gives up, the changes are kept for another try.
        // FirstRun is written after every OK, saved or not: the player has
        // been through the settings once. Its own failure is then not told,
        // as the settings were not saved either.
        for (int error; (error = SaveSettings(data)) != 0;) {
            if (!RetryAfterNotWritten(IDS_SAVE_FAILED, data.m_szConfigPath, error)) {
                WriteFirstRun();
                return EndWithFailure();
            }
        }
        for (int error; (error = WriteFirstRun()) != 0;) {
            if (!RetryAfterNotWritten(IDS_FIRST_RUN_FAILED, RegStoreFile(HKEY_LOCAL_MACHINE), error))
                return EndWithFailure();
        }
        return TRUE;
    } catch (const CConfigData::InitError& e) {
        AfxMessageBox(e.what(), MB_ICONWARNING | MB_OK);
        return EndWithFailure();
    }
}

CConfigApp theApp;
