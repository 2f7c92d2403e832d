// Drop-down lists. The player's pick in the opened list goes to the model;
// the closed box's arrow keys are the model's own (the dialog manager hands
// them to the combo box's module).
#include <QComboBox>

#include "platform/qt/WidgetKinds.h"
#include "platform/qt/WidgetMirror.h"
#include "platform/win/controls/ComboBox.h"

namespace qtui {

namespace {

QWidget* Create(const win::Window&, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(false);
    combo->setMaxVisibleItems(30);
    return combo;
}

void Connect(win::Window& window, QWidget& widget, WidgetMirror& mirror)
{
    QObject::connect(
        static_cast<QComboBox*>(&widget), &QComboBox::activated, &mirror, [&window, &mirror](int index) {
            mirror.Input(window, win::Change::Selection,
                         [index](win::Window& combo) { win::As<win::ComboBox>(&combo)->Choose(index); });
        });
}

void Mirror(const win::Window& window, QWidget& widget, win::Change what)
{
    auto& combo = static_cast<QComboBox&>(widget);
    const win::ComboBox& model = *win::As<win::ComboBox>(&window);
    if (what == win::Change::Items) {
        combo.clear();
        for (int i = 0; i < model.GetCount(); ++i) {
            combo.addItem(QString::fromStdString(model.GetItemText(i)));
        }
        combo.setCurrentIndex(model.GetCurSel());
    } else if (what == win::Change::Selection) {
        combo.setCurrentIndex(model.GetCurSel());
    }
}

// The template gives the height of the dropped-down list; the closed box is
// as tall as its font makes it, as in Windows.
void Place(const win::Window&, QWidget& widget, QRect rect, const DialogUnits& units)
{
    rect.setHeight(units.BaseY() + 8);
    widget.setGeometry(rect);
}

}  // namespace

const WidgetKind kComboBoxKind{Create, Connect, Mirror, TabStopFocus, Place, nullptr};

}  // namespace qtui
