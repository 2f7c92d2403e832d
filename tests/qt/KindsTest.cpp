// Each kind of control on screen: real key presses and mouse clicks on its
// widget reach the kind's module in the model with Win32's semantics, and
// the page hears the same messages a test of the model alone sees. One page
// with one control of each kind, run by the Qt services offscreen; the
// player's script only records, the checks follow DoModal.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/afx/Afx.h"
#include "platform/qt/QtServices.h"
#include "platform/qt/kinds/TrackbarWidget.h"
#include "platform/qt/kinds/UpDownWidget.h"
#include "tests/qt/ModalPlayer.h"

namespace {

using win::ControlKind;

constexpr UINT kCaption = 910;
constexpr UINT kPage = 911;
constexpr int kLow = 120;
constexpr int kHigh = 121;
constexpr int kCheck = 122;
constexpr int kCombo = 123;
constexpr int kEdit = 124;
constexpr int kUpDown = 125;
constexpr int kVolume = 126;

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
const win::DialogItemTemplate kItems[] = {
    {-1, ControlKind::Static, "Качество:", {5, 5, 40, 8}, kShown | WS_GROUP},
    {kLow, ControlKind::RadioButton, "Низкое", {50, 5, 40, 10}, kShown | BS_AUTORADIOBUTTON},
    {kHigh, ControlKind::RadioButton, "Высокое", {95, 5, 40, 10}, kShown | BS_AUTORADIOBUTTON},
    {kCheck, ControlKind::CheckBox, "Включить", {5, 20, 60, 10}, kShown | BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP},
    {kCombo, ControlKind::ComboBox, "", {5, 35, 70, 60}, kShown | CBS_DROPDOWNLIST | WS_TABSTOP | WS_GROUP},
    {kEdit, ControlKind::Edit, "", {5, 55, 40, 12}, kShown | ES_NUMBER | WS_BORDER | WS_TABSTOP | WS_GROUP},
    {kUpDown,
     ControlKind::UpDown,
     "",
     {45, 55, 11, 12},
     kShown | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_SETBUDDYINT},
    {kVolume, ControlKind::Trackbar, "", {5, 75, 110, 10}, kShown | TBS_NOTICKS | WS_TABSTOP | WS_GROUP},
};
const win::DialogTemplate kTemplates[] = {
    {kPage, WS_POPUP | WS_CAPTION | DS_SETFONT, "Вид", {"MS Sans Serif", 8, 0, 0, 0}, 150, 100, kItems},
};
const win::StringResource kStrings[] = {{kCaption, "Виды"}};
const win::ResourceModule kResources{kTemplates, kStrings};

// What the page hears, in order, as text: "clicked 121", "delta 125 4 1",
// "scroll 126 0 5", ...
using Heard = std::vector<std::string>;

class KindsPage : public CPropertyPage {
public:
    explicit KindsPage(Heard& heard) : CPropertyPage(kPage), m_heard(heard) {}

    BOOL OnInitDialog() override
    {
        CPropertyPage::OnInitDialog();
        auto* combo = static_cast<CComboBox*>(GetDlgItem(kCombo));
        for (const char* text : {"a", "b", "c"}) {
            combo->AddString(text);
        }
        combo->SetCurSel(0);
        auto* upDown = static_cast<CSpinButtonCtrl*>(GetDlgItem(kUpDown));
        upDown->SetRange(0, 100);
        upDown->SetPos(4);
        auto* volume = static_cast<CSliderCtrl*>(GetDlgItem(kVolume));
        volume->SetRangeMin(0);
        volume->SetRangeMax(10);
        volume->SetPos(5);
        CheckRadioButton(kLow, kHigh, kLow);
        return TRUE;
    }

protected:
    LRESULT OnCommand(win::Window& control, UINT code) override
    {
        m_heard.push_back((code == BN_CLICKED ? "clicked " : "command ") + std::to_string(control.Id()));
        return CPropertyPage::OnCommand(control, code);
    }
    LRESULT OnNotify(win::Window& control, NMHDR& header) override
    {
        const auto& change = reinterpret_cast<NMUPDOWN&>(header);
        m_heard.push_back("delta " + std::to_string(control.Id()) + " " + std::to_string(change.iPos) + " " +
                          std::to_string(change.iDelta));
        return CPropertyPage::OnNotify(control, header);
    }
    LRESULT OnScroll(win::Window& control, UINT, UINT code, int pos) override
    {
        if (code != TB_ENDTRACK && code != SB_ENDSCROLL && code != SB_THUMBPOSITION) {
            m_heard.push_back("scroll " + std::to_string(control.Id()) + " " + std::to_string(code) + " " +
                              std::to_string(pos));
        }
        return 0;
    }

private:
    Heard& m_heard;
};

class KindsSheet : public CPropertySheet {
public:
    KindsSheet() : CPropertySheet(kCaption), page(heard)
    {
        m_psh.dwFlags = (m_psh.dwFlags & ~PSH_HASHELP) | PSH_NOAPPLYNOW;
        page.m_psp.dwFlags &= ~PSP_HASHELP;
        AddPage(&page);
    }
    Heard heard;
    KindsPage page;
};

class KindsTest : public ::testing::Test {
protected:
    KindsTest() : m_installed(services) { win::UseResources(kResources); }
    ~KindsTest() override { win::ResetMessageQueue(); }

    // Runs the sheet with `player` inside its modal loop, then Cancel.
    void Run(const std::function<void(QDialog&)>& player)
    {
        PlaySheet(
            sheet,
            [&](QDialog& dialog) {
                player(dialog);
                sheet.PressCancel();
            },
            8000);
    }

    template <class Widget>
    static Widget* Control(QDialog& dialog, int id)
    {
        return PageControl<Widget>(dialog, id);
    }

    qtui::QtServices services;
    KindsSheet sheet;

private:
    win::ScopedServices m_installed;
};

TEST_F(KindsTest, RadioButtonsTakeClicksAndArrowsWithinTheirGroup)
{
    bool highShown = false;
    Run([&](QDialog& dialog) {
        QTest::mouseClick(Control<QRadioButton>(dialog, kLow), Qt::LeftButton);
        QTest::keyClick(Control<QRadioButton>(dialog, kLow), Qt::Key_Right);
        highShown =
            Control<QRadioButton>(dialog, kHigh)->isChecked() && Control<QRadioButton>(dialog, kHigh)->hasFocus();
        QTest::keyClick(Control<QRadioButton>(dialog, kHigh), Qt::Key_Down);  // wraps, past the label
        QTest::keyClick(Control<QCheckBox>(dialog, kCheck), Qt::Key_Space);
    });
    EXPECT_TRUE(highShown);
    EXPECT_EQ(sheet.heard, (Heard{"clicked 120", "clicked 121", "clicked 120", "clicked 122"}));
}

TEST_F(KindsTest, ClosedComboStepsWithTheArrowKeys)
{
    QString shown;
    Run([&](QDialog& dialog) {
        auto* combo = Control<QComboBox>(dialog, kCombo);
        QTest::keyClick(combo, Qt::Key_Right);
        QTest::keyClick(combo, Qt::Key_End);
        QTest::keyClick(combo, Qt::Key_Down);  // at the end: nothing
        QTest::keyClick(combo, Qt::Key_Up);
        shown = combo->currentText();
    });
    EXPECT_EQ(shown.toStdString(), "b");
    EXPECT_EQ(sheet.heard, (Heard{"command 123", "command 123", "command 123"}));
}

TEST_F(KindsTest, UpDownStepsFromItsArrowsAndItsBuddysKeysUnlessTheBuddyIsDisabled)
{
    QString afterSteps;
    QString afterDisabled;
    int heardBeforeHold = 0;
    Run([&](QDialog& dialog) {
        auto* arrows = Control<qtui::UpDownWidget>(dialog, kUpDown);
        auto* buddy = Control<QLineEdit>(dialog, kEdit);
        QTest::mouseClick(arrows->UpButton(), Qt::LeftButton);
        QTest::keyClick(buddy, Qt::Key_Down);
        QTest::keyClicks(buddy, "x3");  // digits only
        QTest::keyClick(buddy, Qt::Key_Up);
        afterSteps = buddy->text();

        // Held, the arrow repeats.
        heardBeforeHold = static_cast<int>(sheet.heard.size());
        QTest::mousePress(arrows->UpButton(), Qt::LeftButton);
        QTest::qWait(qtui::UpDownWidget::kFirstRepeatMs + 3 * qtui::UpDownWidget::kRepeatMs);
        QTest::mouseRelease(arrows->UpButton(), Qt::LeftButton);

        sheet.page.GetDlgItem(kEdit)->EnableWindow(FALSE);
        afterDisabled = buddy->text();
        QTest::mouseClick(arrows->UpButton(), Qt::LeftButton);
        afterDisabled += arrows->isEnabled() ? " enabled" : " disabled";
    });
    EXPECT_EQ(afterSteps.toStdString(), "44");
    ASSERT_GE(sheet.heard.size(), 4u);
    EXPECT_EQ((Heard{sheet.heard.begin(), sheet.heard.begin() + 4}),
              (Heard{"delta 125 4 1", "delta 125 5 -1", "command 124", "delta 125 43 1"}));
    EXPECT_GE(static_cast<int>(sheet.heard.size()) - heardBeforeHold, 2);  // the press and a repeat at least
    // Nothing moved while the buddy was disabled, and the arrows looked it.
    EXPECT_EQ(afterDisabled.right(9).toStdString(), " disabled");
    EXPECT_EQ(sheet.heard.back().rfind("delta 125", 0), 0u);
}

TEST_F(KindsTest, TrackbarKeysAndChannelClicksMoveAsInWin32)
{
    std::vector<int> positions;
    Run([&](QDialog& dialog) {
        auto* volume = Control<qtui::TrackbarWidget>(dialog, kVolume);
        const auto step = [&](Qt::Key key) {
            QTest::keyClick(volume, key);
            positions.push_back(volume->value());
        };
        step(Qt::Key_Up);        // lowers: 4
        step(Qt::Key_Right);     // raises: 5
        step(Qt::Key_PageDown);  // a page of 2: 7
        step(Qt::Key_Home);      // 0
        step(Qt::Key_End);       // 10
        // A click in the channel left of the thumb: one page toward it.
        const QRect thumb = volume->ThumbRect();
        QTest::mouseClick(volume, Qt::LeftButton, {}, QPoint(thumb.left() - 20, thumb.center().y()));
        positions.push_back(volume->value());
        // A click on the thumb moves nothing.
        QTest::mouseClick(volume, Qt::LeftButton, {}, volume->ThumbRect().center());
        positions.push_back(volume->value());
    });
    EXPECT_EQ(positions, (std::vector<int>{4, 5, 7, 0, 10, 8, 8}));
    EXPECT_EQ(sheet.heard, (Heard{"scroll 126 0 4", "scroll 126 1 5", "scroll 126 3 7", "scroll 126 6 0",
                                  "scroll 126 7 10", "scroll 126 2 8"}));
}

TEST_F(KindsTest, TabWalksTheTabStopsTheDialogManagerNames)
{
    std::vector<QString> focused;
    Run([&](QDialog& dialog) {
        QTest::mouseClick(Control<QRadioButton>(dialog, kHigh), Qt::LeftButton);
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            focused.push_back(QApplication::focusWidget()->objectName());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        focused.push_back(QApplication::focusWidget()->objectName());
    });
    EXPECT_EQ(focused, (std::vector<QString>{"122", "123", "124", "123"}));
}

// Screen readers: each widget names its control as the window layer does,
// a label points at the control it names, an up-down is a spin button whose
// value is the model's, whoever moves it, and radio buttons are radio
// buttons. The focus is drawn only once a key has been pressed.
TEST_F(KindsTest, ScreenReadersHearNamesRolesAndTheModelsValuesAndTheFocusShowsAfterAKey)
{
    QString names;
    QAccessible::Role radioRole{};
    QAccessible::Role upDownRole{};
    QVariant valueBefore;
    QVariant valueAfter;
    bool labelPointsAtRadio = true;
    bool labelPointsAtCombo = false;
    bool cueBeforeKey = true;
    bool cueAfterKey = false;
    Run([&](QDialog& dialog) {
        for (int id : {kLow, kCheck, kCombo, kEdit, kUpDown, kVolume}) {
            names += Control<QWidget>(dialog, id)->accessibleName() + "|";
        }
        radioRole = QAccessible::queryAccessibleInterface(Control<QWidget>(dialog, kLow))->role();
        QAccessibleInterface* upDown = QAccessible::queryAccessibleInterface(Control<QWidget>(dialog, kUpDown));
        upDownRole = upDown->role();
        valueBefore = upDown->valueInterface()->currentValue();
        static_cast<CSpinButtonCtrl*>(sheet.page.GetDlgItem(kUpDown))->SetPos(9);  // the program moves it
        valueAfter = upDown->valueInterface()->currentValue();
        const QLabel* label = dialog.findChild<QTabWidget*>()->widget(0)->findChild<QLabel*>();
        // "Качество:" names no radio button (they read their own texts), and
        // it is the nearest static before the combo box.
        labelPointsAtRadio = label->buddy() == Control<QWidget>(dialog, kLow);
        labelPointsAtCombo = label->buddy() == Control<QWidget>(dialog, kCombo);

        cueBeforeKey = dialog.testAttribute(Qt::WA_KeyboardFocusChange);
        QTest::keyClick(Control<QComboBox>(dialog, kCombo), Qt::Key_Right);
        cueAfterKey = dialog.testAttribute(Qt::WA_KeyboardFocusChange);
    });
    EXPECT_EQ(names.toStdString(), "Низкое|Включить|Качество:|Качество:|Качество:|Качество:|");
    EXPECT_EQ(radioRole, QAccessible::RadioButton);
    EXPECT_EQ(upDownRole, QAccessible::SpinBox);
    EXPECT_EQ(valueBefore, QVariant(4));
    EXPECT_EQ(valueAfter, QVariant(9));
    EXPECT_FALSE(labelPointsAtRadio);
    EXPECT_TRUE(labelPointsAtCombo);
    EXPECT_FALSE(cueBeforeKey);
    EXPECT_TRUE(cueAfterKey);
}

}  // namespace
