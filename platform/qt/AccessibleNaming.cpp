#include "platform/qt/WidgetMirror.h"

#include <QLabel>

#include "platform/win/AccessibleNames.h"

namespace qtui {

using win::Window;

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

}  // namespace qtui
