#include "platform/qt/QtApplication.h"

#include "platform/qt/DialogStyle.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ErrorGuard.h"

namespace qtui {

QtApplication::QtApplication(int& argc, char** argv)
    : WindowSystemStart(argc > 0 ? argv[0] : nullptr), QApplication(argc, argv)
{
    Started();
    // The same look and the same pixel sizes on every desktop: control
    // sizes come from the templates, not from the desktop's theme.
    setStyle(new DialogStyle);
    setFont(DialogFont());
}

bool QtApplication::notify(QObject* receiver, QEvent* event)
{
    // Input reaches the model through guarded calls; this catches whatever
    // else an event handler lets out.
    bool handled = false;
    Guarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

}  // namespace qtui
