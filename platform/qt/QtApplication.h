// The program's QApplication: the dialog font and one style for every
// machine, and no exception left to unwind through Qt's event dispatch.
#pragma once

#include <QApplication>

namespace qtui {

class QtApplication : public QApplication {
public:
    QtApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace qtui
