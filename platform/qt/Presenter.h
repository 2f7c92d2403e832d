// The presenter's entry for the program, with no Qt in sight: the program
// hands over its start and the presenter runs it inside the one Qt
// application, with the Qt-drawn window services installed.
#pragma once

#include "platform/qt/ErrorGuard.h"
#include "platform/qt/FontConfigurationLoad.h"

namespace qtui {

// The program's own start, given the arguments Qt left over.
using ProgramMain = int (*)(int argc, char** argv);

// Creates the QApplication from `argc` and `argv`, makes `report` the way an
// error inside Qt's event dispatch reaches the player, installs the Qt-drawn
// window services, and returns what `program` returns. The font
// configuration `fonts` loads is waited for before any window is made.
int RunPresenter(int& argc, char** argv, ErrorReport report, ProgramMain program, FontConfigurationLoad& fonts);

}  // namespace qtui
