// Message boxes captioned with the application title, and the report of an
// error that no handler caught.
#pragma once

#include <string>

#include "platform/win/WinTypes.h"

// Shows `text`; answers the button pressed.
int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(const std::string& text, UINT type = MB_OK, UINT helpId = 0);
// Shows string resource `promptId`.
int AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));

// Reports the exception being handled (call inside a catch block) in a
// message box with the error icon; the program goes on.
void AfxReportCurrentException();

// Runs `action`; an exception out of it is reported. Answers whether it
// completed.
template <class Action>
bool AfxGuardedCall(Action&& action)
{
    try {
        action();
        return true;
    } catch (...) {
        AfxReportCurrentException();
        return false;
    }
}
