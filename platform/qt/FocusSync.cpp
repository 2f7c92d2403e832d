#include "platform/qt/WidgetMirror.h"

#include "platform/qt/ErrorGuard.h"

namespace qtui {

using win::Window;

void WidgetMirror::FocusMoved(QWidget* now)
{
    Window* window = WindowOf(now);
    if (window != win::GetFocus()) {
        Guarded([&] { win::SetFocus(window); });
    }
}

void WidgetMirror::OnFocusChanged(Window* window)
{
    QWidget* widget = WidgetOf(window);
    if (widget && !widget->hasFocus()) {
        widget->setFocus(Qt::TabFocusReason);
    }
}

}  // namespace qtui
