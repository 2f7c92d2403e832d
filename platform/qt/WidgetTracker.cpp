/*
 * Two maps, one per direction, are kept in step here: a window's entry holds a QPointer, which
 * turns null by itself when Qt deletes the widget, while the reverse map is keyed by the bare
 * address.
 */
#include "platform/qt/WidgetTracker.h"

namespace qtui {

using win::Window;

void WidgetTracker::Track(Window& window, QWidget* widget)
{
    m_widgets[&window] = widget;
    m_windows[widget] = &window;
}

void WidgetTracker::TrackFrame(Window& window, QWidget* widget)
{
    m_widgets[&window] = widget;
}

QPointer<QWidget> WidgetTracker::Forget(const Window& window)
{
    auto found = m_widgets.find(&window);
    if (found == m_widgets.end()) {
        return nullptr;
    }
    // Copied out before the erase, which destroys the map's own pointer. For a frame the second
    // erase finds nothing, since TrackFrame made no reverse entry.
    QPointer<QWidget> widget = found->second;
    m_widgets.erase(found);
    if (widget) {
        m_windows.erase(widget.data());
    }
    return widget;
}

QWidget* WidgetTracker::WidgetOf(const Window* window) const
{
    auto found = m_widgets.find(window);
    return found == m_widgets.end() ? nullptr : found->second.data();
}

Window* WidgetTracker::WindowOf(const QObject* widget) const
{
    auto found = m_windows.find(widget);
    return found == m_windows.end() ? nullptr : found->second;
}

}  // namespace qtui
