// One Qt widget per model window, kept in step with the model. Widgets are
// made from the model (kind, text, style, rectangle in dialog units) by the
// kind's entry in the presenter's table (WidgetKinds.h) and changed only when
// the model announces a change; the player's input on a widget becomes the
// model's input, whose result comes back here as a change. A widget never
// changes its own state. What a control's widget shows (state, value) it
// tells screen readers itself when the mirror shows a change, whoever made it.
//
// The mirror is the model's one observer on the Qt side and hands the other
// jobs to their own parts: which widget is which window's (WidgetTracker.h),
// the keyboard (KeyRouter.h), the focus (FocusSync.h) and the names screen
// readers read (AccessibleNaming.h).
#pragma once

#include <QObject>
#include <QWidget>
#include <functional>

#include "platform/qt/DialogUnits.h"
#include "platform/qt/FocusSync.h"
#include "platform/qt/KeyRouter.h"
#include "platform/qt/WidgetTracker.h"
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
    QWidget* WidgetOf(const win::Window* window) const { return m_widgets.WidgetOf(window); }
    // The window a widget stands for; null when it stands for none.
    win::Window* WindowOf(const QObject* widget) const { return m_widgets.WindowOf(widget); }

    // The player's input on the widget of `window`: runs `action` on the
    // window, guarded, then shows `resync` again, since the model may have
    // refused or corrected what Qt already drew. Nothing when the window is
    // gone (destroyed by an earlier handler).
    void Input(win::Window& window, win::Change resync, const std::function<void(win::Window&)>& action);

    // The units of a dialog window's template (of its parent for a control).
    static DialogUnits UnitsOf(const win::Window& window);

    void OnWindowCreated(win::Window& window) override;
    void OnWindowChanged(win::Window& window, win::Change what) override;
    void OnWindowDestroyed(win::Window& window) override;
    void OnFocusChanged(win::Window* window) override;

private:
    QWidget* CreateWidget(win::Window& window, QWidget* parent);
    void MirrorAll(win::Window& window);
    void Mirror(win::Window& window, win::Change what);

    WidgetTracker m_widgets;
    KeyRouter m_keys{m_widgets};
    FocusSync m_focus{m_widgets};
};

}  // namespace qtui
