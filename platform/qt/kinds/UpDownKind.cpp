// Up-down controls: the pair of arrows. Press, hold and release go to the
// model, which steps, accelerates and asks the page; the arrows look
// disabled while the model says so (also when only the buddy is disabled).
// Screen readers see a spin button whose value is the model's position.
#include <QAccessibleWidget>
#include <algorithm>

#include "platform/qt/WidgetKinds.h"
#include "platform/qt/WidgetMirror.h"
#include "platform/qt/kinds/UpDownWidget.h"
#include "platform/win/controls/UpDown.h"

namespace qtui {

namespace {

QWidget* Create(const win::Window& window, QWidget* parent)
{
    return new UpDownWidget((window.Style() & UDS_HORZ) != 0, parent);
}

void Connect(win::Window& window, QWidget& widget, WidgetMirror& mirror)
{
    auto* arrows = static_cast<UpDownWidget*>(&widget);
    const auto upDown = [](win::Window& w) { return win::As<win::UpDown>(&w); };
    QObject::connect(arrows, &UpDownWidget::pressed, &mirror, [&window, &mirror, upDown](int arrow) {
        mirror.Input(window, win::Change::Position, [&](win::Window& w) { upDown(w)->Press(arrow); });
    });
    QObject::connect(arrows, &UpDownWidget::repeated, &mirror, [&window, &mirror, upDown](int heldMs) {
        mirror.Input(window, win::Change::Position, [&](win::Window& w) { upDown(w)->Repeat(heldMs); });
    });
    QObject::connect(arrows, &UpDownWidget::released, &mirror, [&window, &mirror, upDown] {
        mirror.Input(window, win::Change::Position, [&](win::Window& w) { upDown(w)->Release(); });
    });
}

void Mirror(const win::Window& window, QWidget& widget, win::Change what)
{
    if (what == win::Change::Range || what == win::Change::Position) {
        const win::UpDown& model = *win::As<win::UpDown>(&window);
        // The up arrow may go toward the smaller limit; the value's range is
        // the same either way.
        static_cast<UpDownWidget&>(widget).ShowValue(model.Pos(), std::min(model.RangeLower(), model.RangeUpper()),
                                                     std::max(model.RangeLower(), model.RangeUpper()));
    }
}

class AccessibleUpDown : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleUpDown(UpDownWidget* arrows) : QAccessibleWidget(arrows, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text text) const override
    {
        return text == QAccessible::Value ? QString::number(Arrows().Value()) : QAccessibleWidget::text(text);
    }

    QVariant currentValue() const override { return Arrows().Value(); }
    // Only the arrows move it, through the model.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return Arrows().Maximum(); }
    QVariant minimumValue() const override { return Arrows().Minimum(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    const UpDownWidget& Arrows() const { return *static_cast<const UpDownWidget*>(widget()); }
};

QAccessibleInterface* Accessible(QObject* object)
{
    auto* arrows = qobject_cast<UpDownWidget*>(object);
    return arrows ? new AccessibleUpDown(arrows) : nullptr;
}

}  // namespace

const WidgetKind kUpDownKind{Create, Connect, Mirror, NoFocus, nullptr, Accessible};

}  // namespace qtui
