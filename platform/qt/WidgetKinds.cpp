#include "platform/qt/WidgetKinds.h"

namespace qtui {

const WidgetKind& WidgetKindOf(win::ControlKind kind)
{
    switch (kind) {
        case win::ControlKind::Dialog:
        case win::ControlKind::PropertySheet: return kFrameWidget;
        case win::ControlKind::PushButton:
        case win::ControlKind::CheckBox:
        case win::ControlKind::RadioButton: return kButtonWidget;
        case win::ControlKind::GroupBox: return kGroupBoxWidget;
        case win::ControlKind::Static: return kStaticWidget;
        case win::ControlKind::Edit: return kEditWidget;
        case win::ControlKind::ComboBox: return kComboBoxWidget;
        case win::ControlKind::UpDown: return kUpDownWidget;
        case win::ControlKind::Trackbar: return kTrackbarWidget;
    }
    return kStaticWidget;
}

QAccessibleInterface* AccessibleInterfaceOf(const QString&, QObject* object)
{
    for (const WidgetKind* kind : {&kFrameWidget, &kButtonWidget, &kGroupBoxWidget, &kStaticWidget, &kEditWidget,
                                   &kComboBoxWidget, &kUpDownWidget, &kTrackbarWidget}) {
        if (kind->accessible) {
            if (QAccessibleInterface* own = kind->accessible(object)) {
                return own;
            }
        }
    }
    return nullptr;
}

Qt::FocusPolicy NoFocus(const win::Window&)
{
    return Qt::NoFocus;
}

Qt::FocusPolicy TabStopFocus(const win::Window& window)
{
    return (window.Style() & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus;
}

}  // namespace qtui
