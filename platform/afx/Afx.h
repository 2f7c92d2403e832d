// Everything the system's dialog and application code uses of the framework.
#pragma once

#include "platform/afx/Controls.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/MessageMap.h"
#include "platform/afx/PropertyPage.h"
#include "platform/afx/PropertySheet.h"
#include "platform/afx/WaitCursor.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"
#include "platform/win/DialogTemplate.h"
#include "platform/win/Services.h"
