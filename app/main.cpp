// The program's entry: the resources, then the presenter (Qt and the
// Qt-drawn window services), which runs the framework's start and with it
// CConfigApp::InitInstance.
#include "platform/afx/MessageBox.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/WinMain.h"
#include "platform/qt/Presenter.h"
#include "platform/win/DialogTemplate.h"
#include "ui/ConfigResources.h"

int main(int argc, char** argv)
{
    win::UseResources(ConfigResources());
    return qtui::RunPresenter(argc, argv, &AfxReportCurrentException, &AfxWinMain);
}
