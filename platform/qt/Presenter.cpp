#include "platform/qt/Presenter.h"

#include "platform/qt/QtApplication.h"
#include "platform/qt/QtServices.h"
#include "platform/win/Services.h"

namespace qtui {

int RunPresenter(int& argc, char** argv, ErrorReport report, ProgramMain program)
{
    QtApplication application(argc, argv);
    SetErrorReport(report);
    QtServices services;
    win::ScopedServices installed(services);
    return program(argc, argv);
}

}  // namespace qtui
