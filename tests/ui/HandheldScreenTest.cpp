// The handheld's 1280x800 screen, at scale 1 and, run again by CTest with
// QT_SCALE_FACTOR=1.5, at the scale its desktop uses: the sheet and every
// message box the program shows lie within the screen, and no line of a
// box's text runs past the box's edge.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/afx/FormatString.h"
#include "platform/qt/ProgressBox.h"
#include "platform/qt/QtServices.h"
#include "tests/qt/ModalPlayer.h"
#include "tests/support/GameFolderTest.h"
#include "tests/ui/XvfbQt.h"
#include "ui/ConfigDlg.h"
#include "ui/ConfigResources.h"

namespace {

// The widest line of `label`'s text as the label wraps it at its width, in
// pixels; wider than the label means cut off.
int WidestLine(const QLabel& label)
{
    const int width = label.contentsRect().width();
    int widest = 0;
    for (const QString& paragraph : label.text().split('\n')) {
        QTextLayout layout(paragraph, label.font());
        layout.setTextOption(QTextOption(label.alignment()));
        QTextOption option = layout.textOption();
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            widest = std::max(widest, static_cast<int>(std::ceil(line.naturalTextWidth())));
        }
        layout.endLayout();
    }
    return widest;
}

class HandheldScreen : public GameFolderTest {
protected:
    void SetUp() override
    {
        if (!OnXvfb()) {
            GTEST_SKIP() << "needs Xvfb";
        }
        GameFolderTest::SetUp();
        win::UseResources(ConfigResources());
        win::ResetMessageQueue();
    }

    qtui::QtServices services;
    win::ScopedServices installed{services};
};

TEST_F(HandheldScreen, TheSheetFits)
{
    auto config = Construct();
    CConfigDlg sheet(config.get());
    QRect frame, screen;
    PlaySheet(sheet, [&](QDialog& dialog) {
        frame = dialog.frameGeometry();
        screen = dialog.screen()->availableGeometry();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(frame.isEmpty());
    EXPECT_TRUE(screen.contains(frame)) << "sheet " << frame.width() << "x" << frame.height() << " on "
                                        << screen.width() << "x" << screen.height();
    config.reset();
    win::ResetMessageQueue();
}

// The program's boxes with their longest texts: a path as long as the
// program accepts (259 bytes for the data folder), without a space, so that
// it can break only after its slashes, and a long reason.
TEST_F(HandheldScreen, EveryMessageBoxFitsWithItsWholeText)
{
    std::string folder = "/home/deck/.local/share/Steam/steamapps/common";
    while (folder.size() < 240) {
        folder += "/QuillfenGameFiles";
    }
    const std::string configPath = folder.substr(0, 259) + "/config.ini";
    std::string saveFailed, firstRunFailed;
    AfxFormatString2(saveFailed, IDS_SAVE_FAILED, configPath.c_str(), LoadString(IDS_FILE_REPLACED).c_str());
    AfxFormatString2(firstRunFailed, IDS_FIRST_RUN_FAILED, (folder + "/winreg/HKEY_LOCAL_MACHINE.reg").c_str(),
                     "Отказано в доступе");
    const std::vector<std::string> texts = {
        LoadString(IDS_NO_VIDEO_MODES),
        saveFailed,
        firstRunFailed,
        "Path of the data folder is too long",
        "CRD function not found in D3D.dll",
        "An unexpected error occurred:\nstd::bad_alloc",
    };
    for (const std::string& text : texts) {
        QRect frame, screen;
        int widest = 0, width = 0;
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                frame = box->frameGeometry();
                screen = box->screen()->availableGeometry();
                if (auto* label = box->findChild<QLabel*>("qt_msgbox_label")) {
                    widest = WidestLine(*label);
                    width = label->contentsRect().width();
                }
                QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        services.ShowMessageBox(nullptr, text, "Config", MB_ICONWARNING | MB_OK);
        EXPECT_FALSE(frame.isEmpty()) << text;
        EXPECT_TRUE(screen.contains(frame)) << text << ": box " << frame.width() << "x" << frame.height();
        EXPECT_LE(widest, width) << text;
    }

    // The box of a save that waits for the file.
    std::string waiting;
    AfxFormatString2(waiting, IDS_SAVE_WAITING, configPath.c_str(), "");
    services.ShowProgress(nullptr, waiting, "Config", 300, 5000);
    const QLabel* label = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<qtui::ProgressBox*>(widget); box && box->isVisible()) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
            const QRect frame = box->frameGeometry();
            EXPECT_TRUE(box->screen()->availableGeometry().contains(frame))
                << "wait box " << frame.width() << "x" << frame.height();
            for (const QLabel* shown : box->findChildren<QLabel*>())
                if (shown->text() == QString::fromStdString(waiting)) label = shown;
        }
    }
    ASSERT_NE(label, nullptr);
    EXPECT_LE(WidestLine(*label), label->contentsRect().width());
    services.EndProgress();
}

}  // namespace
