#include "platform/qt/AccessibleNaming.h"

#include <QLabel>

#include "platform/win/AccessibleNames.h"

namespace qtui {

using win::Window;

void NameForScreenReaders(const Window& window, const WidgetTracker& widgets)
{
    QWidget* widget = widgets.WidgetOf(&window);
    if (!widget || widget->isWindow()) {
        return;
    }
    const QString name = QString::fromStdString(win::AccessibleNameOf(window));
    if (widget->accessibleName() != name) {
        widget->setAccessibleName(name);
    }
    auto* label = qobject_cast<QLabel*>(widgets.WidgetOf(win::LabelOf(window)));
    if (label && !label->buddy() && widget->focusPolicy() != Qt::NoFocus) {
        label->setBuddy(widget);
    }
}

}  // namespace qtui
