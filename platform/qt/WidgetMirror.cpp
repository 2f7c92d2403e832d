#include "platform/qt/WidgetMirror.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>

#include "platform/qt/ErrorGuard.h"
#include "platform/qt/WidgetKinds.h"
#include "platform/win/AccessibleNames.h"
#include "platform/win/DialogManager.h"
#include "platform/win/Keys.h"

namespace qtui {

namespace {

using win::Change;
using win::Window;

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

WidgetMirror::WidgetMirror()
{
    win::AddObserver(this);
    // One factory serves every mirror; installing it again changes nothing
    // that matters, since the first that answers is used.
    QAccessible::installFactory(AccessibleInterfaceOf);
    if (qApp) {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusMoved(now); });
    }
}

WidgetMirror::~WidgetMirror()
{
    win::RemoveObserver(this);
}

DialogUnits WidgetMirror::UnitsOf(const Window& window)
{
    for (const Window* w = &window; w; w = w->Parent()) {
        if (const win::DialogTemplate* dialogTemplate = w->Template()) {
            return DialogUnits(DialogFont(dialogTemplate->font));
        }
    }
    return DialogUnits(DialogFont());
}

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

QWidget* WidgetMirror::Build(Window& window, QWidget* parent)
{
    if (QWidget* existing = WidgetOf(&window)) {
        return existing;
    }
    QWidget* widget = CreateWidget(window, parent);
    // Children in z-order, which is also the order Tab walks them.
    for (std::size_t i = 0; i < window.ChildCount(); ++i) {
        Build(*window.Child(i), widget);
    }
    return widget;
}

QWidget* WidgetMirror::CreateWidget(Window& window, QWidget* parent)
{
    const WidgetKind& kind = WidgetKindOf(window.Kind());
    QWidget* widget = kind.create(window, parent);
    if (window.Id() != -1) {
        widget->setObjectName(QString::number(window.Id()));
    }
    widget->setFocusPolicy(kind.focusPolicy(window));
    widget->installEventFilter(this);
    m_widgets[&window] = widget;
    m_windows[widget] = &window;
    if (kind.connect) {
        kind.connect(window, *widget, *this);
    }
    MirrorAll(window);
    Name(window);
    return widget;
}

void WidgetMirror::Name(const Window& window)
{
    QWidget* widget = WidgetOf(&window);
    if (!widget || widget->isWindow()) {
        return;
    }
    const QString name = QString::fromStdString(win::AccessibleNameOf(window));
    if (widget->accessibleName() != name) {
        widget->setAccessibleName(name);
    }
    auto* label = qobject_cast<QLabel*>(WidgetOf(win::LabelOf(window)));
    if (label && !label->buddy() && widget->focusPolicy() != Qt::NoFocus) {
        label->setBuddy(widget);
    }
}

void WidgetMirror::Input(Window& window, Change resync, const std::function<void(Window&)>& action)
{
    if (!WidgetOf(&window)) {
        return;
    }
    Guarded([&] { action(window); });
    if (WidgetOf(&window)) {
        Mirror(window, resync);
    }
}

bool WidgetMirror::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->type() != QEvent::KeyRelease) {
        return QObject::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const UINT vk = VirtualKey(key->key());
    const auto modifiers = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    Window* window = WindowOf(watched);
    if (auto* widget = qobject_cast<QWidget*>(watched); press && widget) {
        ShowFocusCue(*widget);
    }
    if (vk == 0 || modifiers != Qt::NoModifier || !window || !window->Parent()) {
        return QObject::eventFilter(watched, event);
    }
    bool used = false;
    Guarded([&] {
        // Keys go to the widget with the focus; one that only passes a key
        // on to its parent (a page) takes no focus.
        if (press && window->Behaviour().TakesFocus()) {
            win::SetFocus(window);
        }
        const bool shift = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
        used = press ? win::DialogKeyDown(*window->Parent(), vk, shift) : win::DialogKeyUp(*window->Parent(), vk);
    });
    return used || QObject::eventFilter(watched, event);
}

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

void WidgetMirror::MirrorAll(Window& window)
{
    for (Change what : {Change::Geometry, Change::Text, Change::Items, Change::Selection, Change::Check,
                        Change::Range, Change::Position, Change::Style}) {
        Mirror(window, what);
    }
}

void WidgetMirror::Mirror(Window& window, Change what)
{
    QWidget* widget = WidgetOf(&window);
    if (!widget) {
        return;
    }
    const QSignalBlocker quiet(widget);
    const WidgetKind& kind = WidgetKindOf(window.Kind());
    if (what == Change::Geometry) {
        const DialogUnits units = UnitsOf(window);
        const QRect rect = units.ToPixels(window.Rect());
        if (kind.place) {
            kind.place(window, *widget, rect, units);
        } else {
            widget->setGeometry(rect);
        }
        return;
    }
    if (what == Change::Style) {
        widget->setEnabled(window.Behaviour().LooksEnabled());
        if (!widget->isWindow()) {
            widget->setVisible((window.Style() & WS_VISIBLE) != 0);
        }
    }
    kind.mirror(window, *widget, what);
}

void WidgetMirror::OnWindowCreated(Window& window)
{
    // A child of a mirrored window is drawn at once, except a sheet's page,
    // which waits until the sheet places it in its tab.
    QWidget* parent = WidgetOf(window.Parent());
    const bool page = window.Kind() == win::ControlKind::Dialog && window.Parent() &&
                      window.Parent()->Kind() == win::ControlKind::PropertySheet;
    if (parent && !page) {
        Build(window, parent);
    }
}

void WidgetMirror::OnWindowChanged(Window& window, Change what)
{
    Mirror(window, what);
    if (what == Change::Text) {
        // A static's text names the controls after it.
        for (const Window* named = &window; named; named = named->NextSibling()) {
            Name(*named);
        }
    }
}

void WidgetMirror::OnWindowDestroyed(Window& window)
{
    auto found = m_widgets.find(&window);
    if (found == m_widgets.end()) {
        return;
    }
    QPointer<QWidget> widget = found->second;
    m_widgets.erase(found);
    if (!widget) {
        return;
    }
    m_windows.erase(widget.data());
    disconnect(widget, nullptr, this, nullptr);
    widget->removeEventFilter(this);
    // Tracked frames belong to whoever made them.
    if (!widget->isWindow()) {
        widget->hide();
        // Later, not now: the window may be destroyed from inside one of its
        // own widget's signals.
        widget->deleteLater();
    }
}

}  // namespace qtui
