// The Video page on screen: the real widgets on Qt's offscreen platform,
// driven by key presses and clicks through a mode change and OK. The
// player's script only records what it sees; checks follow DoModal.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/qt/QtServices.h"
#include "settings/ConfigData.h"
#include "tests/support/FakeModules.h"
#include "tests/support/FakeRenderer.h"
#include "tests/support/TempFolder.h"
#include "ui/ConfigDlg.h"
#include "ui/ConfigResources.h"
#include "ui/VideoPageIds.h"

namespace {

QDialog* ShownSheet()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (dialog && dialog->isVisible() && !qobject_cast<QMessageBox*>(widget)) {
            return dialog;
        }
    }
    return nullptr;
}

template <class Widget>
Widget* Control(QDialog& dialog, int id)
{
    return dialog.findChild<Widget*>(QString::number(id));
}

TEST(VideoPageOnScreen, AModeChangeAndOKThroughTheWidgetsReachTheRecord)
{
    TempFolder game;
    fs::create_directories(game / "bin/linux");
    fs::create_directories(game / "data");
    fs::current_path(game / "bin/linux");

    // 800x600 at both depths, 1024x768 with 75 Hz at 32 bits, 1280x1024
    // at 32 bits with 60 Hz only.
    FakeRenderer renderer;
    renderer.rates[0] = {{{60, 75}, {60, 75}}};
    renderer.rates[1] = {{{}, {75, 60}}};
    renderer.rates[2] = {{{}, {60}}};
    renderer.maxAntialias32 = 4;
    renderer.maxAnisotropy = 16;
    ResetFakeModules(&renderer);
    win::UseResources(ConfigResources());
    win::ResetMessageQueue();

    qtui::QtServices services;
    win::ScopedServices installed(services);
    auto config = std::make_unique<CConfigData>();
    config->m_nResolution = 0;
    config->m_bDepth32 = false;
    config->m_nRefreshRate = 75;
    config->m_bVSync = false;

    struct Seen {
        std::string modeAfterFirstStep, rateAfterFirstStep;
        bool sixteenEnabledAfterFirstStep = true, thirtyTwoChecked = false;
        std::string modeAfterSecondStep, rateAfterSecondStep;
        bool vsyncChecked = false;
        std::string antialias;
        QStringList buttons;
    } seen;

    CConfigDlg sheet(config.get());
    QTimer::singleShot(0, [&] {
        QDialog* dialog = ShownSheet();
        if (dialog == nullptr) {
            return;
        }
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->parentWidget() == dialog) {
                seen.buttons << button->text();
            }
        }
        auto* modes = Control<QComboBox>(*dialog, IDC_RESOLUTION);
        auto* rates = Control<QComboBox>(*dialog, IDC_REFRESH_RATE);
        modes->setFocus();
        QTest::keyClick(modes, Qt::Key_Down);
        seen.modeAfterFirstStep = modes->currentText().toStdString();
        seen.rateAfterFirstStep = rates->currentText().toStdString();
        seen.sixteenEnabledAfterFirstStep = Control<QRadioButton>(*dialog, IDC_DEPTH16)->isEnabled();
        seen.thirtyTwoChecked = Control<QRadioButton>(*dialog, IDC_DEPTH32)->isChecked();

        QTest::keyClick(modes, Qt::Key_Down);
        seen.modeAfterSecondStep = modes->currentText().toStdString();
        seen.rateAfterSecondStep = rates->currentText().toStdString();

        auto* vsync = Control<QCheckBox>(*dialog, IDC_VSYNC);
        QTest::mouseClick(vsync, Qt::LeftButton);
        seen.vsyncChecked = vsync->isChecked();
        seen.antialias = Control<QLineEdit>(*dialog, IDC_ANTIALIAS)->text().toStdString();

        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == "OK") {
                QTest::mouseClick(button, Qt::LeftButton);
                break;
            }
        }
    });
    // A player who never gets as far as OK is taken for gone.
    QTimer failsafe;
    failsafe.setSingleShot(true);
    QObject::connect(&failsafe, &QTimer::timeout, [&] { sheet.PressCancel(); });
    failsafe.start(5000);
    const INT_PTR result = sheet.DoModal();

    EXPECT_EQ(result, IDOK);
    // The sheet's own buttons: OK and Cancel only.
    EXPECT_EQ(seen.buttons, (QStringList{"OK", "Отмена"}));
    EXPECT_EQ(seen.modeAfterFirstStep, "1024x768");
    EXPECT_EQ(seen.rateAfterFirstStep, "75");
    EXPECT_FALSE(seen.sixteenEnabledAfterFirstStep);
    EXPECT_TRUE(seen.thirtyTwoChecked);
    EXPECT_EQ(seen.modeAfterSecondStep, "1280x1024");
    EXPECT_EQ(seen.rateAfterSecondStep, "(по умолчанию)");
    EXPECT_TRUE(seen.vsyncChecked);
    EXPECT_EQ(seen.antialias, "(отключен)");

    EXPECT_EQ(config->m_nResolution, 2);
    EXPECT_TRUE(config->m_bDepth32);
    EXPECT_EQ(config->m_nRefreshRate, 0);
    EXPECT_TRUE(config->m_bVSync);
    config.reset();
    win::ResetMessageQueue();
}

// The sheet leaves out Apply and its own Help; the pages clearing their
// PSP_HASHELP is what keeps Help away, for a page that kept it would bring
// the button back.
TEST(SettingsSheet, HasOkAndCancelOnlyBecauseThePagesClearTheirHelp)
{
    TempFolder game;
    fs::create_directories(game / "bin/linux");
    fs::current_path(game / "bin/linux");
    FakeRenderer renderer;
    ResetFakeModules(&renderer);
    auto config = std::make_unique<CConfigData>();
    CConfigDlg sheet(config.get());
    EXPECT_FALSE(sheet.HasApplyButton());
    EXPECT_FALSE(sheet.HasHelpButton());
    sheet.m_AudioPage.m_psp.dwFlags |= PSP_HASHELP;
    EXPECT_TRUE(sheet.HasHelpButton());
}

}  // namespace
