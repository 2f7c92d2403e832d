// Every call from Qt into the model (a click, a key, a selection) goes
// through Guarded: an exception must never unwind through Qt's event
// dispatch, which is not built to carry it, and must never pass unnoticed.
// The framework installs the report it shows for such an error.
#pragma once

#include <utility>

namespace qtui {

// Called inside a catch block; tells the player about the current exception.
using ErrorReport = void (*)();
void SetErrorReport(ErrorReport report);
// Reports the exception being handled with the installed report.
void ReportCurrentException();

template <class Action>
void Guarded(Action&& action)
{
    try {
        std::forward<Action>(action)();
    } catch (...) {
        ReportCurrentException();
    }
}

}  // namespace qtui
