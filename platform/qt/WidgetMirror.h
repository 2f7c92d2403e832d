// One Qt widget per model window, kept in step with the model. Widgets are
// made from the model (kind, text, style, rectangle in dialog units) and
// changed only when the model announces a change; the player's input on a
// widget becomes the model operation of Input.h, whose result comes back
// here as a change. A widget never changes its own state.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <unordered_map>

#include "platform/qt/DialogUnits.h"
#include "platform/win/Window.h"

namespace qtui {

class WidgetMirror : public QObject, public win::WindowObserver {
public:
    WidgetMirror();
    ~WidgetMirror() override;
    WidgetMirror(const WidgetMirror&) = delete;
    WidgetMirror& operator=(const WidgetMirror&) = delete;

    // Makes the widgets of `window` (a dialog) and of its children inside
    // `parent`; children the model creates later get widgets too.
    QWidget* Build(win::Window& window, QWidget* parent);
    // `widget` stands for a window it did not make (a sheet's frame): its
    // title follows the window's text.
    void Track(win::Window& window, QWidget* widget);
    void Forget(win::Window& window);
    // The widget of a window; null when it has none.
    QWidget* WidgetOf(const win::Window* window) const;

    // The units of a dialog window's template (of its parent for a control).
    static DialogUnits UnitsOf(const win::Window& window);

    void OnWindowCreated(win::Window& window) override;
    void OnWindowChanged(win::Window& window, win::Change what) override;
    void OnWindowDestroyed(win::Window& window) override;

protected:
    // Arrow keys in an up-down control's buddy (UDS_ARROWKEYS).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* CreateWidget(win::Window& window, QWidget* parent);
    void Connect(win::Window& window, QWidget* widget);
    void MirrorAll(win::Window& window);
    void Mirror(win::Window& window, win::Change what);
    void MirrorGeometry(win::Window& window, QWidget* widget);

    std::unordered_map<const win::Window*, QPointer<QWidget>> m_widgets;
    std::unordered_map<const QObject*, win::Window*> m_buddyOf;  // buddy widget -> up-down window
};

}  // namespace qtui
