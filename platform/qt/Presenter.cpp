#include "platform/qt/Presenter.h"

#include "platform/qt/QtApplication.h"
#include "platform/qt/QtServices.h"
#include "platform/win/Services.h"

namespace qtui {

int RunPresenter(int& argc, char** argv, ErrorReport report, ProgramMain program, FontConfigurationLoad& fonts)
{
    QtApplication application(argc, argv);
    // Nothing of Qt's has asked for fonts yet; the program's windows will.
    fonts.Wait();
    SetErrorReport(report);
    QtServices services;
    win::ScopedServices installed(services);
    return program(argc, argv);
}

}  // namespace qtui
