#include "platform/qt/FocusSync.h"

#include <QApplication>

#include "platform/qt/ErrorGuard.h"

namespace qtui {

using win::Window;

FocusSync::FocusSync(const WidgetTracker& widgets) : m_widgets(widgets)
{
    if (qApp) {
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { WidgetFocusMoved(now); });
    }
}

void FocusSync::WidgetFocusMoved(QWidget* now)
{
    Window* window = m_widgets.WindowOf(now);
    if (window != win::GetFocus()) {
        Guarded([&] { win::SetFocus(window); });
    }
}

void FocusSync::ModelFocusMoved(Window* window)
{
    QWidget* widget = m_widgets.WidgetOf(window);
    if (widget && !widget->hasFocus()) {
        widget->setFocus(Qt::TabFocusReason);
    }
}

}  // namespace qtui
