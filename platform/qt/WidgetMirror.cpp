#include "platform/qt/WidgetMirror.h"

#include <QAccessible>
#include <QSignalBlocker>

#include "platform/qt/AccessibleNaming.h"
#include "platform/qt/ErrorGuard.h"
#include "platform/qt/WidgetKinds.h"

namespace qtui {

namespace {

using win::Change;
using win::Window;

}  // namespace

WidgetMirror::WidgetMirror()
{
    win::AddObserver(this);
    // One factory serves every mirror; installing it again changes nothing
    // that matters, since the first that answers is used.
    QAccessible::installFactory(AccessibleInterfaceOf);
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
    widget->installEventFilter(&m_keys);
    m_widgets.Track(window, widget);
    if (kind.connect) {
        kind.connect(window, *widget, *this);
    }
    MirrorAll(window);
    NameForScreenReaders(window, m_widgets);
    return widget;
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
            NameForScreenReaders(*named, m_widgets);
        }
    }
}

void WidgetMirror::OnWindowDestroyed(Window& window)
{
    QPointer<QWidget> widget = m_widgets.Forget(window);
    if (!widget) {
        return;
    }
    disconnect(widget, nullptr, this, nullptr);
    widget->removeEventFilter(&m_keys);
    // Tracked frames belong to whoever made them.
    if (!widget->isWindow()) {
        widget->hide();
        // Later, not now: the window may be destroyed from inside one of its
        // own widget's signals.
        widget->deleteLater();
    }
}

void WidgetMirror::Track(Window& window, QWidget* widget)
{
    m_widgets.TrackFrame(window, widget);
    widget->setWindowTitle(QString::fromStdString(window.Text()));
}

void WidgetMirror::Forget(Window& window)
{
    m_widgets.Forget(window);
}

void WidgetMirror::OnFocusChanged(Window* window)
{
    m_focus.ModelFocusMoved(window);
}

}  // namespace qtui
