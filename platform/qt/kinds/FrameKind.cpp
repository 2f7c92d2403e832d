// Dialogs, property pages and a sheet's frame: a plain widget in the
// template's font, as large as the template says.
#include "platform/qt/WidgetKinds.h"

namespace qtui {

namespace {

QWidget* Create(const win::Window& window, QWidget* parent)
{
    auto* widget = new QWidget(parent);
    if (const win::DialogTemplate* dialogTemplate = window.Template()) {
        widget->setFont(DialogFont(dialogTemplate->font));
    }
    return widget;
}

void Mirror(const win::Window& window, QWidget& widget, win::Change what)
{
    if (what == win::Change::Text && widget.isWindow()) {
        widget.setWindowTitle(QString::fromStdString(window.Text()));
    }
}

void Place(const win::Window&, QWidget& widget, QRect rect, const DialogUnits&)
{
    widget.setFixedSize(rect.size());
}

}  // namespace

const WidgetKind kFrameKind{Create, nullptr, Mirror, NoFocus, Place, nullptr};

}  // namespace qtui
