// Runs a property sheet under the Qt services with a player acting inside
// its modal loop, and finds the widgets of its pages.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/afx/PropertySheet.h"

// The sheet on screen; null when none is shown.
inline QDialog* ShownSheet()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget);
            dialog && dialog->isVisible() && !qobject_cast<QMessageBox*>(widget)) {
            return dialog;
        }
    }
    return nullptr;
}

// Runs `sheet` with `player` acting once its window is active (shortcuts
// reach only the active window, as on a desktop). A player who does not
// finish within `patienceMs` is taken for gone: Cancel. Answers DoModal.
inline INT_PTR PlaySheet(CPropertySheet& sheet, const std::function<void(QDialog&)>& player, int patienceMs = 5000)
{
    QTimer::singleShot(0, [&] {
        if (QDialog* dialog = ShownSheet(); dialog && QTest::qWaitForWindowActive(dialog, 2000)) {
            player(*dialog);
        }
    });
    QTimer failsafe;
    failsafe.setSingleShot(true);
    QObject::connect(&failsafe, &QTimer::timeout, [&] { sheet.PressCancel(); });
    failsafe.start(patienceMs);
    return sheet.DoModal();
}

// The widget of control `id` on page `page`.
template <class Widget>
Widget* PageControl(QDialog& dialog, int id, int page = 0)
{
    QWidget* slot = dialog.findChild<QTabWidget*>()->widget(page);
    return slot->findChild<Widget*>(QString::number(id));
}
