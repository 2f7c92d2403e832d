// The keyboard goes to the model: a key pressed on a control's widget is
// handed to the dialog manager of the control's dialog, and what it leaves
// (Enter, Esc, Tab out of the page, keys of the widget's own such as moving
// an edit's caret) goes on to Qt. As in a dialog box, the focus is drawn
// only once the keyboard has been used in the window.
#pragma once

#include <QObject>

#include "platform/qt/WidgetTracker.h"
#include "platform/win/WinTypes.h"

namespace qtui {

// A key (VK_*) pressed or released on `control`: a press moves the focus to
// it (unless it takes none), and the key goes to the dialog manager of its
// dialog, guarded. Answers whether the model used the key; false for a
// window that is no dialog's control.
bool RouteKey(win::Window& control, UINT key, bool press, bool shift);

// Watches the key events of every widget it is installed on (the mirror
// installs it on each widget it makes) and routes the dialog manager's keys.
class KeyRouter : public QObject {
public:
    explicit KeyRouter(const WidgetTracker& widgets) : m_widgets(widgets) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const WidgetTracker& m_widgets;
};

}  // namespace qtui
