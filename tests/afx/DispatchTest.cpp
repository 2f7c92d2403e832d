#include "tests/afx/TestDialogs.h"

namespace {

using Log = std::vector<std::string>;

TEST_F(AfxTest, NotificationsRunTheFirstMatchingEntryDerivedMapFirst)
{
    TestSheet sheet(log);
    Run(sheet, [&](win::ModalSheet&) {
        log.clear();
        Click(sheet.first, 10);  // two entries: the first wins
        Click(sheet.first, 12);  // in both maps: the derived one wins
        Click(sheet.first, 14);  // only in the base map
        sheet.first.m_combo.AddString("a");
        sheet.first.m_combo.AddString("b");
        win::As<win::ComboBox>(&Control(sheet.first, 11))->Choose(1);
        sheet.first.m_combo.SetCurSel(0);      // programmatic: no notification
        EXPECT_FALSE(Click(sheet.first, 15));  // an edit is no button
    });
    EXPECT_EQ(log, (Log{"First button", "First 12", "First base 14", "First combo 1"}));
}

TEST_F(AfxTest, UpDownHandlerSeesThePositionAndMayRefuseTheMove)
{
    TestSheet sheet(log);
    Run(sheet, [&](win::ModalSheet&) {
        sheet.first.m_spin.SetRange(0, 5);
        sheet.first.m_spin.SetPos(2);
        log.clear();
        Arrow(sheet.first, 13, +1);
        EXPECT_EQ(sheet.first.m_spin.GetPos(), 3);
        sheet.first.deltaAnswer = 1;
        Arrow(sheet.first, 13, -1);
        EXPECT_EQ(sheet.first.m_spin.GetPos(), 3);
    });
    EXPECT_EQ(log, (Log{"First delta 2 1", "First delta 3 -1"}));
}

TEST_F(AfxTest, HandlerErrorIsReportedAndTheDialogKeepsRunning)
{
    TestSheet sheet(log);
    sheet.first.throwOnClick = true;
    const INT_PTR result = Run(sheet, [&](win::ModalSheet& modal) {
        Click(sheet.first, 10);
        EXPECT_FALSE(modal.IsEnded());
        Click(sheet.first, 12);  // still answering
        modal.PressOK();
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    const auto& box = services.messageBoxes[0];
    EXPECT_NE(box.text.find("disk on fire"), std::string::npos);
    EXPECT_EQ(box.caption, AfxGetAppName());
    EXPECT_EQ(box.type & MB_ICONMASK, MB_ICONERROR);
    EXPECT_EQ(log, (Log{"First init", "First button", "First 12", "First ok"}));
}

TEST_F(AfxTest, WaitCursorIsRemovedWhenAnErrorPassesThrough)
{
    try {
        CWaitCursor outer;
        {
            CWaitCursor inner;  // nested: still one cursor
            EXPECT_EQ(win::WaitCursorDepth(), 2);
        }
        EXPECT_TRUE(services.waitCursorShown);
        throw std::runtime_error("detection failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(win::WaitCursorDepth(), 0);
    EXPECT_FALSE(services.waitCursorShown);
    EXPECT_EQ(services.waitCursorShows, 1);
}

TEST_F(AfxTest, MessageBoxTakesAStringResourceAndTheApplicationTitle)
{
    services.messageBoxAnswer = IDCANCEL;
    EXPECT_EQ(AfxMessageBox(kWarning, MB_ICONWARNING | MB_OK), IDCANCEL);
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].text, "Предупреждение");
    EXPECT_EQ(services.messageBoxes[0].caption, "afx_tests");
    EXPECT_EQ(services.messageBoxes[0].type, MB_ICONWARNING | MB_OK);
}

}  // namespace
