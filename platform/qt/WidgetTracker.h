// Which widget stands for which model window. A widget the mirror made is
// found both ways; a frame someone else made (a sheet's dialog) is found from
// its window only, since input on it is not the model's. A widget Qt has
// already deleted reads as none.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <unordered_map>

#include "platform/win/Window.h"

namespace qtui {

class WidgetTracker {
public:
    // `widget` stands for `window`, both ways.
    void Track(win::Window& window, QWidget* widget);
    // `widget`, made elsewhere, stands for `window`; input on it is not looked up.
    void TrackFrame(win::Window& window, QWidget* widget);
    // Forgets `window` and its widget; answers the widget (null when it had
    // none or Qt deleted it).
    QPointer<QWidget> Forget(const win::Window& window);

    // The widget of a window; null when it has none.
    QWidget* WidgetOf(const win::Window* window) const;
    // The window a widget stands for; null when it stands for none.
    win::Window* WindowOf(const QObject* widget) const;

private:
    std::unordered_map<const win::Window*, QPointer<QWidget>> m_widgets;
    std::unordered_map<const QObject*, win::Window*> m_windows;
};

}  // namespace qtui
