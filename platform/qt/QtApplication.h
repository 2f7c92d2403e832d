// The program's QApplication: the dialog font and one style for every
// machine, no exception left to unwind through Qt's event dispatch, and a
// plain line and status 1 when there is no window system to start.
#pragma once

#include <QApplication>

#include "platform/qt/WindowSystemStart.h"

namespace qtui {

// WindowSystemStart comes first, so that it watches the QApplication's start.
class QtApplication : private WindowSystemStart, public QApplication {
public:
    QtApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace qtui
