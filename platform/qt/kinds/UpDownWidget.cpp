// Up-down controls: the pair of arrows. Press, hold and release go to the
// model, which steps, accelerates and asks the page; the arrows look
// disabled while the model says so (also when only the buddy is disabled).
#include "platform/qt/ControlWidgets.h"
#include "platform/qt/WidgetKinds.h"
#include "platform/qt/WidgetMirror.h"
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

void Mirror(const win::Window&, QWidget&, win::Change)
{
}

}  // namespace

const WidgetKind kUpDownWidget{Create, Connect, Mirror, NoFocus, nullptr};

}  // namespace qtui
