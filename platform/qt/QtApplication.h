// The program's QApplication: the dialog font and one style for every
// machine, no exception left to unwind through Qt's event dispatch, and a
// plain line and status 1 when there is no window system to start.
#pragma once

#include <QApplication>

#include "platform/qt/PluginFolder.h"
#include "platform/qt/WindowSystemStart.h"

namespace qtui {

// PluginFolder and WindowSystemStart come first, so that Qt starts with the
// folder's plugins and the start is watched.
class QtApplication : private PluginFolder, private WindowSystemStart, public QApplication {
public:
    QtApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace qtui
