// The keyboard focus is the model's: a widget that gets the focus moves it
// in the model, and a move in the model focuses the widget.
#pragma once

#include <QObject>

#include "platform/qt/WidgetTracker.h"

namespace qtui {

class FocusSync : public QObject {
public:
    // Follows Qt's focus from now on (when there is an application).
    explicit FocusSync(const WidgetTracker& widgets);

    // The model moved the focus to `window` (null: to no window of the model).
    void ModelFocusMoved(win::Window* window);

private:
    void WidgetFocusMoved(QWidget* now);

    const WidgetTracker& m_widgets;
};

}  // namespace qtui
