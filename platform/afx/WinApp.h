// The application object. The one CWinApp-derived global object is
// constructed before main(); the program's entry (WinMain.h) runs it.
#pragma once

#include <string>
#include <vector>

#include "platform/afx/MessageMap.h"

class CWnd;

class CWinApp : public CCmdTarget {
public:
    // Without a name the application's title is the executable's file name
    // without its extension.
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;

    const char* GetRuntimeClassName() const override { return "CWinApp"; }

    // Start-up: TRUE to enter the message loop, FALSE to end at once.
    virtual BOOL InitInstance();
    // The message loop; ends at once when a quit was posted (destroying the
    // main window posts one). Answers ExitInstance().
    virtual int Run();
    // The exit code: the posted quit's code, else 0.
    virtual int ExitInstance();

    // The framework's Help command: there is no help file to open.
    void OnHelp();

    // The main window; destroying its window posts the quit and clears this.
    CWnd* m_pMainWnd = nullptr;
    // The application title, the caption of the framework's message boxes.
    std::string m_strAppName;
    // The command-line arguments after the program's name, as the shell split them.
    std::vector<std::string> m_arguments;
};

// The one application object; null when none exists.
CWinApp* AfxGetApp();
// The application title: the application's name, else the running
// executable's file name without its extension.
std::string AfxGetAppName();
// The application's command-line arguments (empty without an application).
const std::vector<std::string>& AfxGetArguments();

// The title for an executable path: its file name without the extension.
std::string AfxTitleFromPath(const std::string& path);
