#include "platform/afx/WaitCursor.h"

#include "platform/win/Services.h"

CWaitCursor::CWaitCursor()
{
    win::BeginWaitCursor();
}

CWaitCursor::~CWaitCursor()
{
    win::EndWaitCursor();
}
