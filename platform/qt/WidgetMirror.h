// One Qt widget per model window, kept in step with the model. Widgets are
// made from the model (kind, text, style, rectangle in dialog units) by the
// kind's entry in the presenter's table (WidgetKinds.h) and changed only when
// the model announces a change; the player's input on a widget becomes the
// model's input, whose result comes back here as a change. A widget never
// changes its own state.
//
// The keyboard goes to the model too: a key pressed on a control's widget is
// handed to the dialog manager of the control's dialog, and what it leaves
// (Enter, Esc, Tab out of the page, keys of the widget's own such as moving
// an edit's caret) goes on to Qt. The keyboard focus is the model's: a widget
// that gets the focus moves it in the model, and a move in the model focuses
// the widget. As in a dialog box, the focus is drawn only once the keyboard
// has been used in the window.
//
// Screen readers read each control by the name the window layer gives it
// (AccessibleNames.h): the mirror sets it on the widget and points the label
// that names a control at it, so the label's mnemonic reaches it too. What
// a control's widget shows (state, value) it tells screen readers itself
// when the mirror shows a change, whoever made it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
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
    // The window a widget stands for; null when it stands for none.
    win::Window* WindowOf(const QObject* widget) const;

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* CreateWidget(win::Window& window, QWidget* parent);
    void MirrorAll(win::Window& window);
    void Mirror(win::Window& window, win::Change what);
    void FocusMoved(QWidget* now);
    void Name(const win::Window& window);

    std::unordered_map<const win::Window*, QPointer<QWidget>> m_widgets;
    std::unordered_map<const QObject*, win::Window*> m_windows;
};

}  // namespace qtui
