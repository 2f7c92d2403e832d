// The program's entry: Qt first, then the resources and the Qt-drawn window
// services, then the framework's start, which runs CConfigApp::InitInstance.
#include "platform/afx/MessageBox.h"
#include "platform/afx/WinApp.h"
#include "platform/qt/ErrorGuard.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtServices.h"
#include "platform/win/Services.h"
#include "ui/ConfigResources.h"

int main(int argc, char** argv)
{
    qtui::QtApplication application(argc, argv);
    win::UseResources(ConfigResources());
    qtui::SetErrorReport(&AfxReportCurrentException);
    qtui::QtServices services;
    win::ScopedServices installed(services);
    return AfxWinMain(argc, argv);
}
