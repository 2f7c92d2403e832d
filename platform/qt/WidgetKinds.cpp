#include "platform/qt/WidgetKinds.h"

namespace qtui {

const WidgetKind& WidgetKindOf(win::ControlKind kind)
{
    switch (kind) {
        case win::ControlKind::Dialog:
        case win::ControlKind::PropertySheet: return kFrameKind;
        case win::ControlKind::PushButton:
        case win::ControlKind::CheckBox:
        case win::ControlKind::RadioButton: return kButtonKind;
        case win::ControlKind::GroupBox: return kGroupBoxKind;
        case win::ControlKind::Static: return kStaticKind;
        case win::ControlKind::Edit: return kEditKind;
        case win::ControlKind::ComboBox: return kComboBoxKind;
        case win::ControlKind::UpDown: return kUpDownKind;
        case win::ControlKind::Trackbar: return kTrackbarKind;
    }
    return kStaticKind;
}

QAccessibleInterface* AccessibleInterfaceOf(const QString&, QObject* object)
{
    for (const WidgetKind* kind : {&kFrameKind, &kButtonKind, &kGroupBoxKind, &kStaticKind, &kEditKind,
                                   &kComboBoxKind, &kUpDownKind, &kTrackbarKind}) {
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
