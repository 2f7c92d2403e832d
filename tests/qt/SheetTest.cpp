// A sheet with a small test page, run by the Qt services on the offscreen
// platform. The player's script runs inside the modal loop and only records
// what it sees; the checks come after DoModal has returned.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/afx/Afx.h"
#include "platform/qt/QtServices.h"
#include "platform/qt/kinds/UpDownWidget.h"
#include "platform/win/controls/Button.h"
#include "tests/qt/ModalPlayer.h"

namespace {

using win::ControlKind;

constexpr UINT kCaption = 900;
constexpr UINT kFirstPage = 901;
constexpr UINT kSecondPage = 902;
constexpr int kCheck = 100;
constexpr int kCombo = 101;
constexpr int kEdit = 102;
constexpr int kUpDown = 103;
constexpr int kButton = 104;
constexpr int kLabel = 105;

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
const win::DialogItemTemplate kFirstItems[] = {
    {kCheck, ControlKind::CheckBox, "Включить", {5, 5, 60, 10}, kShown | BS_AUTOCHECKBOX | WS_TABSTOP},
    {kCombo, ControlKind::ComboBox, "", {5, 20, 70, 60}, kShown | CBS_DROPDOWNLIST | WS_TABSTOP},
    {kEdit, ControlKind::Edit, "", {5, 40, 40, 14}, kShown | ES_READONLY | WS_BORDER | WS_TABSTOP},
    {kUpDown,
     ControlKind::UpDown,
     "",
     {45, 40, 11, 14},
     kShown | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_SETBUDDYINT},
    {kButton, ControlKind::PushButton, "Кнопка", {5, 60, 50, 14}, kShown | WS_TABSTOP},
    {kLabel, ControlKind::Static, "Подпись", {5, 80, 50, 8}, kShown},
};
const win::DialogItemTemplate kSecondItems[] = {
    {kCheck, ControlKind::CheckBox, "Второй", {5, 5, 60, 10}, kShown | BS_AUTOCHECKBOX | WS_TABSTOP},
};
constexpr DWORD kPageStyle = WS_POPUP | WS_CAPTION | DS_SETFONT;
const win::DialogTemplate kTemplates[] = {
    {kFirstPage, kPageStyle, "Первая", {"MS Sans Serif", 8, 0, 0, 0}, 150, 100, kFirstItems},
    {kSecondPage, kPageStyle, "Вторая", {"MS Sans Serif", 8, 0, 0, 0}, 150, 100, kSecondItems},
};
const win::StringResource kStrings[] = {{kCaption, "Проверка"}};
const win::ResourceModule kResources{kTemplates, kStrings};

// What the page's handlers saw.
struct Heard {
    std::vector<UINT> checks;      // check state in BN_CLICKED of the check box
    std::vector<int> selections;   // selection in CBN_SELCHANGE
    std::vector<NMUPDOWN> deltas;  // UDN_DELTAPOS
    int initialised = 0;
    int applied = 0;
};

class TestPage : public CPropertyPage {
public:
    TestPage(UINT templateId, Heard& heard) : CPropertyPage(templateId), m_heard(heard) {}

    BOOL OnInitDialog() override
    {
        CPropertyPage::OnInitDialog();
        ++m_heard.initialised;
        if (GetDlgItem(kCombo)) {
            m_combo.SubclassDlgItem(kCombo, this);
            m_combo.AddString("Первый");
            m_combo.AddString("Второй");
            m_combo.SetCurSel(0);
            m_spin.SubclassDlgItem(kUpDown, this);
            m_spin.SetRange(0, 5);
            m_spin.SetPos(2);
        }
        return TRUE;
    }
    void OnOK() override { ++m_heard.applied; }

    void OnCheck() { m_heard.checks.push_back(IsDlgButtonChecked(kCheck)); }
    void OnSelChange() { m_heard.selections.push_back(m_combo.GetCurSel()); }
    void OnDeltaPos(NMUPDOWN* change, LRESULT* result)
    {
        m_heard.deltas.push_back(*change);
        *result = 0;
    }
    // The page hides and disables controls, as a page does when a setting
    // makes others meaningless.
    void OnButton()
    {
        GetDlgItem(kEdit)->EnableWindow(FALSE);
        GetDlgItem(kLabel)->ShowWindow(SW_HIDE);
    }

private:
    Heard& m_heard;
    CComboBox m_combo;
    CSpinButtonCtrl m_spin;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestPage, CPropertyPage)
    ON_BN_CLICKED(kCheck, &TestPage::OnCheck)
    ON_CBN_SELCHANGE(kCombo, &TestPage::OnSelChange)
    ON_NOTIFY(UDN_DELTAPOS, kUpDown, &TestPage::OnDeltaPos)
    ON_BN_CLICKED(kButton, &TestPage::OnButton)
END_MESSAGE_MAP()

class TestSheet : public CPropertySheet {
public:
    TestSheet() : CPropertySheet(kCaption), first(kFirstPage, heardFirst), second(kSecondPage, heardSecond)
    {
        m_psh.dwFlags &= ~PSH_HASHELP;
        m_psh.dwFlags |= PSH_NOAPPLYNOW;
        AddPage(&first);
        AddPage(&second);
    }
    Heard heardFirst;
    Heard heardSecond;
    TestPage first;
    TestPage second;
};

class SheetTest : public ::testing::Test {
protected:
    SheetTest() : m_installed(services) { win::UseResources(kResources); }
    ~SheetTest() override { win::ResetMessageQueue(); }

    // Runs the sheet with `player` acting inside its modal loop.
    INT_PTR Run(const std::function<void(QDialog&)>& player) { return PlaySheet(sheet, player); }

    template <class Widget>
    static Widget* Control(QDialog& dialog, int id, int page = 0)
    {
        return PageControl<Widget>(dialog, id, page);
    }

    qtui::QtServices services;
    TestSheet sheet;

private:
    win::ScopedServices m_installed;
};

TEST_F(SheetTest, ClicksSelectionsAndArrowsReachThePageAndTheModel)
{
    bool checkedOnScreen = false;
    QString comboOnScreen;
    QString buddyOnScreen;
    const INT_PTR result = Run([&](QDialog& dialog) {
        QTest::mouseClick(Control<QCheckBox>(dialog, kCheck), Qt::LeftButton);
        checkedOnScreen = Control<QCheckBox>(dialog, kCheck)->isChecked();

        auto* combo = Control<QComboBox>(dialog, kCombo);
        QTest::keyClick(combo, Qt::Key_Down);  // a closed list steps to the next item
        comboOnScreen = combo->currentText();

        QTest::mouseClick(Control<qtui::UpDownWidget>(dialog, kUpDown)->UpButton(), Qt::LeftButton);
        QTest::keyClick(Control<QLineEdit>(dialog, kEdit), Qt::Key_Up);  // UDS_ARROWKEYS
        buddyOnScreen = Control<QLineEdit>(dialog, kEdit)->text();

        QTest::keyClick(Control<QCheckBox>(dialog, kCheck), Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    const Heard& heard = sheet.heardFirst;
    EXPECT_EQ(heard.checks, std::vector<UINT>{BST_CHECKED});
    EXPECT_TRUE(checkedOnScreen);
    EXPECT_EQ(heard.selections, std::vector<int>{1});
    EXPECT_EQ(comboOnScreen.toStdString(), "Второй");
    ASSERT_EQ(heard.deltas.size(), 2u);
    EXPECT_EQ(heard.deltas[0].iPos, 2);
    EXPECT_EQ(heard.deltas[0].iDelta, 1);
    EXPECT_EQ(heard.deltas[1].iPos, 3);
    EXPECT_EQ(buddyOnScreen.toStdString(), "4");
    EXPECT_EQ(heard.applied, 1);
}

// The page answers a click by checking the box again, unchecked: the widget
// shows what the model holds, never what Qt would have drawn by itself.
TEST_F(SheetTest, AWidgetShowsTheModelsAnswerNotItsOwnGuess)
{
    bool checkedOnScreen = true;
    const INT_PTR result = Run([&](QDialog& dialog) {
        win::Window* check = sheet.first.GetDlgItem(kCheck)->m_hWnd;
        check->Enable(false);
        QTest::mouseClick(Control<QCheckBox>(dialog, kCheck), Qt::LeftButton);  // disabled: nothing
        check->Enable(true);
        win::As<win::Button>(check)->SetCheck(BST_CHECKED);
        win::As<win::Button>(check)->SetCheck(BST_UNCHECKED);
        checkedOnScreen = Control<QCheckBox>(dialog, kCheck)->isChecked();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(sheet.heardFirst.checks.empty());
    EXPECT_FALSE(checkedOnScreen);
}

TEST_F(SheetTest, DisabledAndHiddenControlsFollowTheModel)
{
    bool editEnabled = true;
    bool labelShown = true;
    Run([&](QDialog& dialog) {
        QTest::mouseClick(Control<QPushButton>(dialog, kButton), Qt::LeftButton);
        editEnabled = Control<QLineEdit>(dialog, kEdit)->isEnabled();
        labelShown = Control<QLabel>(dialog, kLabel)->isVisible();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(editEnabled);
    EXPECT_FALSE(labelShown);
}

struct Ending {
    const char* name;
    std::function<void(QDialog&)> player;
    INT_PTR result;
};

TEST_F(SheetTest, EnterIsOkAndEscCancelAndTheCloseBoxCancel)
{
    const Ending endings[] = {
        {"Enter", [](QDialog& d) { QTest::keyClick(Control<QComboBox>(d, kCombo), Qt::Key_Return); }, IDOK},
        {"Esc", [](QDialog& d) { QTest::keyClick(Control<QCheckBox>(d, kCheck), Qt::Key_Escape); }, IDCANCEL},
        {"close box", [](QDialog& d) { d.close(); }, IDCANCEL},
        {"OK button",
         [](QDialog& d) {
             for (QPushButton* b : d.findChildren<QPushButton*>()) {
                 if (b->text() == "OK") {
                     QTest::mouseClick(b, Qt::LeftButton);
                 }
             }
         },
         IDOK},
    };
    for (const Ending& ending : endings) {
        sheet.heardFirst = {};
        const int before = sheet.heardFirst.applied;
        EXPECT_EQ(Run(ending.player), ending.result) << ending.name;
        EXPECT_EQ(sheet.heardFirst.applied - before, ending.result == IDOK ? 1 : 0) << ending.name;
    }
}

TEST_F(SheetTest, CtrlTabSwitchesTabsAndMakesAPageOnFirstShow)
{
    int secondBefore = -1;
    int secondAfter = -1;
    int tabAfterNext = -1;
    int tabAfterPrevious = -1;
    QString title;
    QStringList buttons;
    Run([&](QDialog& dialog) {
        title = dialog.windowTitle();
        for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
            if (b->parentWidget() == &dialog) {
                buttons << b->text();
            }
        }
        auto* tabs = dialog.findChild<QTabWidget*>();
        secondBefore = sheet.heardSecond.initialised;
        QTest::keyClick(Control<QCheckBox>(dialog, kCheck), Qt::Key_Tab, Qt::ControlModifier);
        tabAfterNext = tabs->currentIndex();
        secondAfter = sheet.heardSecond.initialised;
        QTest::keyClick(Control<QCheckBox>(dialog, kCheck, 1), Qt::Key_PageUp, Qt::ControlModifier);
        tabAfterPrevious = tabs->currentIndex();
        QTest::keyClick(Control<QCheckBox>(dialog, kCheck), Qt::Key_Return);
    });
    EXPECT_EQ(title.toStdString(), "Проверка");
    // The header leaves Help out, but the test pages keep PSP_HASHELP, which
    // brings it back, as in Win32.
    EXPECT_EQ(buttons, (QStringList{"OK", "Отмена", "Справка"}));
    EXPECT_EQ(secondBefore, 0);
    EXPECT_EQ(tabAfterNext, 1);
    EXPECT_EQ(secondAfter, 1);
    EXPECT_EQ(tabAfterPrevious, 0);
    EXPECT_EQ(sheet.heardSecond.applied, 1);
}

// A message box as the player meets it: captioned, with its icon and the
// buttons of its type, named as the sheet names its own; Enter presses the
// first, Esc the last.
TEST_F(SheetTest, AWarningBoxIsCaptionedAndAnswered)
{
    struct Case {
        UINT buttonsType;
        Qt::Key key;
        QStringList buttons;
        int answer;
    };
    const Case cases[] = {
        {MB_OK, Qt::Key_Return, {"OK"}, IDOK},
        {MB_RETRYCANCEL, Qt::Key_Return, {"Повторить", "Отмена"}, IDRETRY},
        {MB_RETRYCANCEL, Qt::Key_Escape, {"Повторить", "Отмена"}, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        bool buttonIcons = true;
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                text = box->text();
                icon = box->icon();
                buttonIcons = false;
                for (QAbstractButton* button : box->buttons()) {
                    buttons << button->text();
                    buttonIcons = buttonIcons || !button->icon().isNull();
                }
                QTest::keyClick(box, c.key);
            }
        });
        QTimer failsafe;
        QObject::connect(&failsafe, &QTimer::timeout, [] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                box->close();
            }
        });
        failsafe.start(5000);
        const int answer =
            services.ShowMessageBox(nullptr, "Error loading D3D.dll", "Config", MB_ICONWARNING | c.buttonsType);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(title.toStdString(), "Config");
        EXPECT_EQ(text.toStdString(), "Error loading D3D.dll");
        EXPECT_EQ(icon, QMessageBox::Warning);
        // Like the sheet's own buttons: named the same way, no icons on them.
        EXPECT_EQ(buttons, c.buttons);
        EXPECT_FALSE(buttonIcons);
    }
}

}  // namespace
