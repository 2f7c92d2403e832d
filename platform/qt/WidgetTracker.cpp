#include "platform/qt/WidgetMirror.h"

namespace qtui {

using win::Window;

QWidget* WidgetMirror::WidgetOf(const Window* window) const
{
    auto found = m_widgets.find(window);
    return found == m_widgets.end() ? nullptr : found->second.data();
}

Window* WidgetMirror::WindowOf(const QObject* widget) const
{
    auto found = m_windows.find(widget);
    return found == m_windows.end() ? nullptr : found->second;
}

void WidgetMirror::Track(Window& window, QWidget* widget)
{
    m_widgets[&window] = widget;
    widget->setWindowTitle(QString::fromStdString(window.Text()));
}

void WidgetMirror::Forget(Window& window)
{
    m_widgets.erase(&window);
}

}  // namespace qtui
