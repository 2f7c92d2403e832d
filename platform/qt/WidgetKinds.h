// The presenter's table of control kinds, one entry per kind: how its widget
// is made, how the player's input on it reaches the kind's module in the
// model, how a change of the model is shown on it, and how it takes the
// focus. What every widget shares is the mirror's: place, enabled and shown
// state (WidgetMirror.h), keys (KeyRouter.h), focus (FocusSync.h) and
// accessible name (AccessibleNaming.h). A concern that differs by kind is one
// more field here and one more line in each entry.
//
// Screen readers see each control through Qt's accessibility: the role, the
// states and the value of Qt's own widget (a push button, check box, radio
// button, group box, label, line edit, combo box or slider), which the
// mirror keeps in step with the model; a kind whose widget is ours says
// itself what it is.
#pragma once

#include <QAccessibleInterface>
#include <QRect>
#include <QWidget>

#include "platform/qt/DialogUnits.h"
#include "platform/win/Window.h"

namespace qtui {

class WidgetMirror;

struct WidgetKind {
    // Makes the widget of `window` inside `parent`.
    QWidget* (*create)(const win::Window& window, QWidget* parent);
    // Turns the widget's signals into the model's input, through
    // WidgetMirror::Input; null when the kind takes no input of its own.
    void (*connect)(win::Window& window, QWidget& widget, WidgetMirror& mirror);
    // Shows one change of the kind's own state (text, check, items, ...).
    void (*mirror)(const win::Window& window, QWidget& widget, win::Change what);
    // How the widget takes the focus.
    Qt::FocusPolicy (*focusPolicy)(const win::Window& window);
    // Puts the widget where the window's rectangle (in pixels) says; null:
    // exactly there.
    void (*place)(const win::Window& window, QWidget& widget, QRect rect, const DialogUnits& units);
    // The accessible interface of `object` when it is this kind's widget and
    // Qt's own interface would not say what the control is (its role, its
    // value); else null. Null: Qt's own is right.
    QAccessibleInterface* (*accessible)(QObject* object);
};

const WidgetKind& WidgetKindOf(win::ControlKind kind);

// The factory Qt asks for the accessible interface of any object: the kinds'
// `accessible`, else Qt's own.
QAccessibleInterface* AccessibleInterfaceOf(const QString& className, QObject* object);

// The presenter's entry for each of the model's kinds, one row a kind, in
// the order of ControlKinds.h; several kinds may share an entry. The entries
// are defined one per file kinds/<Entry>.cpp, beside the widget classes
// they make (kinds/UpDownWidget.h, ...). This is the one list of them: their
// declarations below, WidgetKindOf and AccessibleInterfaceOf are made from
// it, and a kind without a row is named by the compiler in WidgetKindOf.
// clang-format off
#define QTUI_WIDGET_KINDS(ROW)        \
    ROW(Dialog,        kFrameKind)    \
    ROW(PropertySheet, kFrameKind)    \
    ROW(PushButton,    kButtonKind)   \
    ROW(CheckBox,      kButtonKind)   \
    ROW(RadioButton,   kButtonKind)   \
    ROW(GroupBox,      kGroupBoxKind) \
    ROW(Static,        kStaticKind)   \
    ROW(Edit,          kEditKind)     \
    ROW(ComboBox,      kComboBoxKind) \
    ROW(UpDown,        kUpDownKind)   \
    ROW(Trackbar,      kTrackbarKind)
// clang-format on

#define QTUI_DECLARE_ENTRY(model, entry) extern const WidgetKind entry;
QTUI_WIDGET_KINDS(QTUI_DECLARE_ENTRY)
#undef QTUI_DECLARE_ENTRY

// Focus policies the kinds share: a tab stop takes the focus from the
// keyboard and the mouse, another control from the mouse only.
Qt::FocusPolicy NoFocus(const win::Window& window);
Qt::FocusPolicy TabStopFocus(const win::Window& window);

}  // namespace qtui
