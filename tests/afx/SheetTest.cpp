#include "tests/afx/TestDialogs.h"

namespace {

using Log = std::vector<std::string>;

TEST_F(AfxTest, SheetOpensOnTheSelectedPageAndCreatesTheOthersWhenFirstShown)
{
    TestSheet sheet(log);
    bool secondExistedAtStart = true;
    const INT_PTR result = Run(sheet, [&](win::ModalSheet& modal) {
        EXPECT_EQ(modal.ActivePage(), 0);
        EXPECT_EQ(modal.PageCount(), 2);
        EXPECT_EQ(modal.PageTitle(1), "Second");
        EXPECT_EQ(modal.SheetWindow()->Text(), "Настройки");
        secondExistedAtStart = modal.PageWindow(1) != nullptr;
        EXPECT_TRUE(modal.SelectPage(1));
        EXPECT_TRUE(modal.PageWindow(0)->HasStyle(WS_CHILD));
        EXPECT_FALSE(modal.PageWindow(0)->IsVisible());
        EXPECT_TRUE(modal.PageWindow(1)->IsVisible());
        EXPECT_TRUE(modal.SelectPage(0));  // created once only
        modal.PressCancel();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(secondExistedAtStart);
    EXPECT_EQ(log, (Log{"First init", "Second init"}));

    TestSheet second(log = {}, 1);
    Run(second, {});
    EXPECT_EQ(log, (Log{"Second init"}));
}

// OK applies, and Cancel tells, the pages whose windows exist, in page order.
TEST_F(AfxTest, OkAndCancelReachOnlyThePagesThatWereCreatedInPageOrder)
{
    struct Case {
        bool openSecond;
        bool ok;
        Log expected;
        int firstCancels, secondCancels;
    };
    const Case cases[] = {
        {false, true, {"First init", "First ok"}, 0, 0},
        {true, true, {"First init", "Second init", "First ok", "Second ok"}, 0, 0},
        {false, false, {"First init"}, 1, 0},
        {true, false, {"First init", "Second init"}, 1, 1},
    };
    for (const Case& c : cases) {
        log.clear();
        TestSheet sheet(log);
        const INT_PTR result = Run(sheet, [&](win::ModalSheet& modal) {
            if (c.openSecond) {
                modal.SelectPage(1);  // pressed with the second tab active
            }
            c.ok ? modal.PressOK() : modal.PressCancel();
        });
        EXPECT_EQ(result, c.ok ? IDOK : IDCANCEL);
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(sheet.first.cancels, c.firstCancels);
        EXPECT_EQ(sheet.second.cancels, c.secondCancels);
    }
}

TEST_F(AfxTest, CancelEscAndTheCloseBoxApplyNothing)
{
    TestSheet sheet(log);
    EXPECT_EQ(Run(sheet,
                  [](win::ModalSheet& modal) {
                      modal.SelectPage(1);
                      modal.PressCancel();
                      modal.PressOK();  // too late: the sheet has ended
                  }),
              IDCANCEL);
    // A player who just closes the window.
    TestSheet closed(log);
    EXPECT_EQ(Run(closed, {}), IDCANCEL);
    EXPECT_EQ(log, (Log{"First init", "Second init", "First init"}));
}

TEST_F(AfxTest, WindowsAreGoneAfterTheSheetAndWrappersUnbound)
{
    TestSheet sheet(log);
    Run(sheet, [&](win::ModalSheet& modal) {
        // Bound on creation: the wrapper is the control's object.
        EXPECT_EQ(sheet.first.m_combo.m_hWnd, modal.PageWindow(0)->FindChild(11));
        EXPECT_EQ(sheet.first.m_spin.GetBuddy()->GetDlgCtrlID(), 15);
        modal.PressOK();
    });
    EXPECT_EQ(sheet.m_hWnd, nullptr);
    EXPECT_EQ(sheet.first.m_hWnd, nullptr);
    EXPECT_EQ(sheet.first.m_combo.m_hWnd, nullptr);
    EXPECT_TRUE(win::TopLevelWindows().empty());

    // The same objects run again and bind again.
    EXPECT_EQ(Run(sheet, [](win::ModalSheet& modal) { modal.PressOK(); }), IDOK);
}

TEST_F(AfxTest, SwitchingTabsRunsTheDataExchangeWhichOnlyBinds)
{
    TestSheet sheet(log);
    Run(sheet, [&](win::ModalSheet& modal) {
        HWND combo = sheet.first.m_combo.m_hWnd;
        sheet.first.m_combo.AddString("kept");
        sheet.first.m_combo.SetCurSel(0);
        EXPECT_EQ(sheet.first.exchanges, 1);  // on creation
        modal.SelectPage(1);
        EXPECT_EQ(sheet.first.exchanges, 2);  // leaving the tab
        modal.SelectPage(0);
        EXPECT_EQ(sheet.first.exchanges, 3);  // coming back
        EXPECT_EQ(sheet.first.m_combo.m_hWnd, combo);
        EXPECT_EQ(sheet.first.m_combo.GetCurSel(), 0);
    });
}

TEST_F(AfxTest, QuitRequestEndsTheModalLoopWithMinusOne)
{
    TestSheet sheet(log);
    sheet.first.quitOnInit = true;
    EXPECT_EQ(Run(sheet, [](win::ModalSheet& modal) { modal.PressOK(); }), -1);
    EXPECT_EQ(services.modalLoops, 0);
    EXPECT_EQ(log, (Log{"First init"}));
    EXPECT_TRUE(win::IsQuitPosted());

    // A quit requested while the sheet runs ends it too; nothing is applied.
    win::ResetMessageQueue();
    TestSheet running(log = {});
    EXPECT_EQ(Run(running,
                  [](win::ModalSheet& modal) {
                      PostQuitMessage(0);
                      EXPECT_TRUE(modal.IsEnded());
                      modal.PressOK();
                  }),
              -1);
    EXPECT_EQ(log, (Log{"First init"}));
}

TEST_F(AfxTest, ThePageFindsItsSheetThroughItsParentWindow)
{
    TestSheet sheet(log);
    Run(sheet, [&](win::ModalSheet&) {
        CWnd* parent = CWnd::FromHandle(::GetParent(sheet.first.m_hWnd));
        auto* found = dynamic_cast<TestSheet*>(parent);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->marker, 42);
        EXPECT_STREQ(parent->GetRuntimeClassName(), "TestSheet");
        EXPECT_STREQ(sheet.first.GetRuntimeClassName(), "LogPage");
        // A window with no object of its own gets a stand-in.
        CWnd* check = sheet.first.GetDlgItem(12);
        EXPECT_EQ(check->GetParent(), &sheet.first);
        EXPECT_EQ(check->GetWindow(GW_HWNDNEXT)->GetDlgCtrlID(), 15);
    });
}

TEST_F(AfxTest, HeaderAndPageFlagsDecideTheButtons)
{
    TestSheet sheet(log);
    EXPECT_EQ(sheet.m_psh.dwFlags & PSH_HASHELP, PSH_HASHELP);
    EXPECT_EQ(sheet.first.m_psp.dwFlags & PSP_HASHELP, PSP_HASHELP);
    EXPECT_TRUE(sheet.HasApplyButton());
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    EXPECT_FALSE(sheet.HasApplyButton());

    // Help is there when the header or any page asks for it; it is usable
    // on the pages that ask.
    struct Case {
        DWORD header, first, second;
        bool help, firstHelp, secondHelp;
    };
    const Case cases[] = {
        {PSH_HASHELP, PSP_HASHELP, PSP_HASHELP, true, true, true},
        {0, PSP_HASHELP, PSP_HASHELP, true, true, true},
        {0, 0, PSP_HASHELP, true, false, true},
        {PSH_HASHELP, 0, 0, true, false, false},
        {0, 0, 0, false, false, false},
    };
    for (const Case& c : cases) {
        sheet.m_psh.dwFlags = (sheet.m_psh.dwFlags & ~PSH_HASHELP) | c.header;
        sheet.first.m_psp.dwFlags = (sheet.first.m_psp.dwFlags & ~PSP_HASHELP) | c.first;
        sheet.second.m_psp.dwFlags = (sheet.second.m_psp.dwFlags & ~PSP_HASHELP) | c.second;
        EXPECT_EQ(sheet.HasHelpButton(), c.help) << c.header << " " << c.first << " " << c.second;
        EXPECT_EQ(sheet.PageHasHelp(0), c.firstHelp);
        EXPECT_EQ(sheet.PageHasHelp(1), c.secondHelp);
    }
}

TEST_F(AfxTest, ErrorWhileApplyingIsReportedAndTheSheetStaysOpen)
{
    TestSheet sheet(log);
    sheet.first.throwOnOK = true;
    EXPECT_EQ(Run(sheet,
                  [&](win::ModalSheet& modal) {
                      modal.PressOK();
                      EXPECT_FALSE(modal.IsEnded());
                      sheet.first.throwOnOK = false;
                      modal.PressOK();
                  }),
              IDOK);
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_NE(services.messageBoxes[0].text.find("cannot apply"), std::string::npos);
}

TEST_F(AfxTest, ErrorInAPageInitialisationIsReportedAndTheSheetRuns)
{
    TestSheet sheet(log);
    sheet.second.throwOnInit = true;
    EXPECT_EQ(Run(sheet,
                  [&](win::ModalSheet& modal) {
                      EXPECT_TRUE(modal.SelectPage(1));
                      modal.PressOK();
                  }),
              IDOK);
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_NE(services.messageBoxes[0].text.find("no modes"), std::string::npos);
}

TEST_F(AfxTest, SheetWithoutItsPageTemplateCannotBeMade)
{
    std::vector<std::string> none;
    CPropertySheet sheet(kCaption);
    LogPage missing(999, none);
    sheet.AddPage(&missing);
    EXPECT_EQ(sheet.DoModal(), -1);
    EXPECT_TRUE(win::TopLevelWindows().empty());
}

}  // namespace
