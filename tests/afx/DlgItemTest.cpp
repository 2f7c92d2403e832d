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

}  // namespace
