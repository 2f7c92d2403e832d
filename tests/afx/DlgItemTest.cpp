#include "tests/afx/TestDialogs.h"

namespace {

TEST_F(AfxTest, DialogItemsReadAndWriteNumbersAsWin32Does)
{
    struct Case {
        const char* text;
        BOOL isSigned;
        UINT value;
        BOOL translated;
    };
    const Case cases[] = {
        {"12", FALSE, 12, TRUE},
        {"  50 ", FALSE, 50, TRUE},
        {"", FALSE, 0, FALSE},
        {"abc", FALSE, 0, FALSE},
        {"12a", FALSE, 0, FALSE},
        {"-5", FALSE, 0, FALSE},
        {"4294967295", FALSE, 4294967295u, TRUE},
        {"4294967296", FALSE, 0, FALSE},
        {"-5", TRUE, static_cast<UINT>(-5), TRUE},
        {"2147483648", TRUE, 0, FALSE},
        {"-2147483648", TRUE, 0x80000000u, TRUE},
    };
    TestSheet sheet(log);
    Run(sheet, [&](win::ModalSheet&) {
        CWnd& page = sheet.first;
        for (const Case& c : cases) {
            page.SetDlgItemText(15, c.text);
            BOOL translated = -1;
            EXPECT_EQ(page.GetDlgItemInt(15, &translated, c.isSigned), c.value) << c.text;
            EXPECT_EQ(translated, c.translated) << c.text;
        }
        EXPECT_EQ(page.GetDlgItemInt(15, nullptr, FALSE), 0u);

        page.SetDlgItemInt(15, 4000000000u, FALSE);
        EXPECT_EQ(page.GetDlgItemText(15), "4000000000");
        page.SetDlgItemInt(15, static_cast<UINT>(-3), TRUE);
        EXPECT_EQ(page.GetDlgItemText(15), "-3");
    });
}

TEST_F(AfxTest, ButtonsAndWindowStateByControlId)
{
    TestSheet sheet(log);
    Run(sheet, [&](win::ModalSheet&) {
        CWnd& page = sheet.first;
        page.CheckDlgButton(12, BST_CHECKED);
        EXPECT_EQ(page.IsDlgButtonChecked(12), BST_CHECKED);
        // Every control of the range is set, the chosen one checked.
        page.CheckRadioButton(12, 14, 14);
        EXPECT_EQ(page.IsDlgButtonChecked(12), BST_UNCHECKED);
        EXPECT_EQ(page.IsDlgButtonChecked(14), BST_CHECKED);

        CWnd* edit = page.GetDlgItem(15);
        EXPECT_TRUE(edit->EnableWindow(FALSE) == FALSE);  // was enabled
        EXPECT_FALSE(edit->IsWindowEnabled());
        EXPECT_TRUE(edit->ShowWindow(SW_HIDE));  // was shown
        EXPECT_FALSE(edit->IsWindowVisible());
        edit->ShowWindow(SW_SHOW);
        EXPECT_TRUE(edit->IsWindowVisible());
        EXPECT_EQ(page.GetDlgItem(99), nullptr);
    });
    EXPECT_TRUE(log.size() >= 1);
}

TEST_F(AfxTest, UnboundWrapperIsAReportedFaultNotACrash)
{
    CComboBox unbound;
    EXPECT_THROW(unbound.AddString("x"), std::logic_error);
}

// Page code casts what GetDlgItem answers to the control's wrapper, so a
// window without an object of its own gets the wrapper of its kind.
TEST_F(AfxTest, FromHandleWrapsEachKindInItsFrameworkClass)
{
    struct Case {
        win::ControlKind kind;
        const char* windowClass;
        const char* wrapper;
    };
    const Case cases[] = {
        {win::ControlKind::Dialog, "#32770", "CWnd"},
        {win::ControlKind::PropertySheet, "#32770", "CWnd"},
        {win::ControlKind::PushButton, "Button", "CWnd"},
        {win::ControlKind::CheckBox, "Button", "CWnd"},
        {win::ControlKind::RadioButton, "Button", "CWnd"},
        {win::ControlKind::GroupBox, "Button", "CWnd"},
        {win::ControlKind::Static, "Static", "CWnd"},
        {win::ControlKind::Edit, "Edit", "CWnd"},
        {win::ControlKind::ComboBox, "ComboBox", "CComboBox"},
        {win::ControlKind::UpDown, "msctls_updown32", "CSpinButtonCtrl"},
        {win::ControlKind::Trackbar, "msctls_trackbar32", "CSliderCtrl"},
    };
    win::CreateParams params;
    params.kind = win::ControlKind::Dialog;
    HWND dialog = win::CreateWindowFromParams(nullptr, params);
    params.style = WS_CHILD | WS_VISIBLE;
    for (const Case& c : cases) {
        params.kind = c.kind;
        HWND window = win::CreateWindowFromParams(dialog, params);
        EXPECT_STREQ(window->ClassName(), c.windowClass);
        EXPECT_STREQ(CWnd::FromHandle(window)->GetRuntimeClassName(), c.wrapper) << c.windowClass;
    }
    win::DestroyWindow(dialog);
}

}  // namespace
