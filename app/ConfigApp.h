// The application: builds the configuration data and the settings sheet,
// runs the sheet, and after OK writes the settings file and marks in the
// registry that the configuration has been run.
#pragma once

#include "platform/afx/WinApp.h"

class CConfigApp : public CWinApp {
public:
    CConfigApp();
    ~CConfigApp() override;

    const char* GetRuntimeClassName() const override { return "CConfigApp"; }

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};
