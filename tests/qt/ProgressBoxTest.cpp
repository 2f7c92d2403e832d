// The box of a wait as the Qt services draw it on the offscreen platform.
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/qt/ProgressBox.h"
#include "platform/qt/QtServices.h"

namespace {

// The box shown now; null when there is none.
qtui::ProgressBox* ShownProgressBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<qtui::ProgressBox*>(widget); box && box->isVisible()) return box;
    }
    return nullptr;
}

// One box for the whole wait, captioned, with the text and a bar that
// follows the wait; Esc and the close box leave it, as the wait cannot be
// cut short; it goes when the wait is over.
TEST(ProgressBoxTest, OneBoxFollowsTheWaitAndGoesWithIt)
{
    qtui::QtServices services;
    const std::string text = "Запись в файл\n/home/player/game/data/config.ini\n\nФайл занят";
    services.ShowProgress(nullptr, text, "Config", 300, 5000);
    qtui::ProgressBox* box = ShownProgressBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle().toStdString(), "Config");
    QStringList texts;
    for (const QLabel* label : box->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QString::fromStdString(text))) << texts.join("|").toStdString();
    auto* bar = box->findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), 5000);
    EXPECT_EQ(bar->value(), 300);

    services.ShowProgress(nullptr, text, "Config", 4000, 5000);
    EXPECT_EQ(ShownProgressBox(), box);
    EXPECT_EQ(bar->value(), 4000);
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(box->close());
    EXPECT_EQ(ShownProgressBox(), box);

    services.EndProgress();
    EXPECT_EQ(ShownProgressBox(), nullptr);
}

}  // namespace
