#include "platform/qt/KeyRouter.h"

#include <QEvent>
#include <QKeyEvent>

#include "platform/qt/ErrorGuard.h"
#include "platform/win/DialogManager.h"
#include "platform/win/Keys.h"

namespace qtui {

namespace {

// The keys the dialog manager knows, as Qt names them; 0 for any other.
UINT VirtualKey(int key)
{
    switch (key) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return VK_TAB;
        case Qt::Key_Return:
        case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_Escape: return VK_ESCAPE;
        case Qt::Key_Space: return VK_SPACE;
        case Qt::Key_PageUp: return VK_PRIOR;
        case Qt::Key_PageDown: return VK_NEXT;
        case Qt::Key_End: return VK_END;
        case Qt::Key_Home: return VK_HOME;
        case Qt::Key_Left: return VK_LEFT;
        case Qt::Key_Up: return VK_UP;
        case Qt::Key_Right: return VK_RIGHT;
        case Qt::Key_Down: return VK_DOWN;
        default: return 0;
    }
}

// The first key pressed in a window makes its focus visible from then on, as
// a dialog box draws its focus rectangle only once the keyboard is used.
// (Qt does this itself only for its own Tab handling, which the dialog
// manager replaces.)
void ShowFocusCue(QWidget& widget)
{
    QWidget* top = widget.window();
    if (!top->testAttribute(Qt::WA_KeyboardFocusChange)) {
        top->setAttribute(Qt::WA_KeyboardFocusChange);
        top->update();
    }
}

}  // namespace

using win::Window;

bool RouteKey(Window& control, UINT key, bool press, bool shift)
{
    if (!control.Parent()) {
        return false;
    }
    bool used = false;
    Guarded([&] {
        // Keys go to the widget with the focus; one that only passes a key
        // on to its parent (a page) takes no focus.
        if (press && control.Behaviour().TakesFocus()) {
            win::SetFocus(&control);
        }
        used =
            press ? win::DialogKeyDown(*control.Parent(), key, shift) : win::DialogKeyUp(*control.Parent(), key);
    });
    return used;
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->type() != QEvent::KeyRelease) {
        return QObject::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const UINT vk = VirtualKey(key->key());
    const auto modifiers = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    Window* window = m_widgets.WindowOf(watched);
    if (auto* widget = qobject_cast<QWidget*>(watched); press && widget) {
        ShowFocusCue(*widget);
    }
    if (vk == 0 || modifiers != Qt::NoModifier || !window || !window->Parent()) {
        return QObject::eventFilter(watched, event);
    }
    const bool shift = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
    return RouteKey(*window, vk, press, shift) || QObject::eventFilter(watched, event);
}

}  // namespace qtui
