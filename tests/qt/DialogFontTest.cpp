// The dialog font: installed, with the Cyrillic letters, with the base units
// the templates were laid out for, and wide enough for every text of the
// program's templates in its control.
#include <QAbstractButton>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QRawFont>
#include <memory>

#include <gtest/gtest.h>

#include "platform/qt/DialogUnits.h"
#include "platform/qt/WidgetMirror.h"
#include "ui/ConfigResources.h"

namespace {

TEST(DialogFont, IsTheCondensedDejaVuWithEveryCyrillicLetter)
{
    const QFont font = qtui::DialogFont();
    EXPECT_EQ(QFontInfo(font).family().toStdString(), "DejaVu Sans Condensed");
    const QRawFont raw = QRawFont::fromFont(font);
    ASSERT_TRUE(raw.isValid());
    std::u32string missing;
    for (char32_t letter = U'А'; letter <= U'я'; ++letter) {
        if (!raw.supportsCharacter(letter)) {
            missing += letter;
        }
    }
    for (char32_t letter : {U'Ё', U'ё'}) {
        if (!raw.supportsCharacter(letter)) {
            missing += letter;
        }
    }
    EXPECT_TRUE(missing.empty()) << QString::fromStdU32String(missing).toStdString();
}

TEST(DialogFont, GivesTheClassicBaseUnits)
{
    const qtui::DialogUnits units(qtui::DialogFont());
    EXPECT_EQ(units.BaseX(), 6);
    EXPECT_EQ(units.BaseY(), 13);
    EXPECT_EQ(units.ToPixels({5, 15, 70, 8}), QRect(8, 24, 105, 13));
}

// The space a control's text needs beside what the control draws itself.
int NeededWidth(QWidget* widget)
{
    const QFontMetrics metrics(widget->font());
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        return metrics.horizontalAdvance(group->title()) + 2 * metrics.averageCharWidth();
    }
    if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget)) {
        return widget->sizeHint().width();
    }
    return 0;
}

TEST(DialogFont, EveryTextOfTheTemplatesFitsItsControl)
{
    qtui::WidgetMirror mirror;
    for (const win::DialogTemplate& dialogTemplate : ConfigResources().dialogs) {
        win::Window* dialog = win::CreateDialogFromTemplate(dialogTemplate, nullptr, WS_CHILD | WS_VISIBLE);
        std::unique_ptr<QWidget> page(mirror.Build(*dialog, nullptr));
        for (std::size_t i = 0; i < dialog->ChildCount(); ++i) {
            win::Window& control = *dialog->Child(i);
            QWidget* widget = mirror.WidgetOf(&control);
            ASSERT_NE(widget, nullptr);
            if (qobject_cast<QAbstractButton*>(widget) && control.Kind() == win::ControlKind::PushButton) {
                EXPECT_LE(QFontMetrics(widget->font()).horizontalAdvance(QString::fromStdString(control.Text())),
                          widget->width())
                    << dialogTemplate.id << ": " << control.Text();
                continue;
            }
            EXPECT_LE(NeededWidth(widget), widget->width()) << dialogTemplate.id << ": " << control.Text();
        }
        win::DestroyWindow(dialog);
    }
}

}  // namespace
