// Group boxes: a frame with its title, drawn as dialogs draw it.
#include "platform/qt/WidgetKinds.h"
#include "platform/qt/kinds/ModelGroupBox.h"

namespace qtui {

namespace {

QWidget* CreateGroupBox(const win::Window&, QWidget* parent)
{
    return new ModelGroupBox(parent);
}

void MirrorGroupBox(const win::Window& window, QWidget& widget, win::Change what)
{
    if (what == win::Change::Text) {
        static_cast<QGroupBox&>(widget).setTitle(QString::fromStdString(window.Text()));
    }
}

}  // namespace

const WidgetKind kGroupBoxKind{CreateGroupBox, nullptr, MirrorGroupBox, NoFocus, nullptr, nullptr};

}  // namespace qtui
