// The keyboard of the real pages (templates 103 and 104): where Tab and the
// arrow keys take the focus, what they check on the way, and which keys are
// left to the sheet around the page.
#include <vector>

#include "tests/win/ModelFixture.h"
#include "platform/win/DialogManager.h"
#include "platform/win/Keys.h"
#include "ui/ConfigResources.h"

namespace {

constexpr int kFrame = 0;  // the key is left to the frame; the focus stays

struct Case {
    const char* name;
    int focus;
    UINT key;
    bool shift;
    int focusAfter;                 // kFrame: the dialog did not use the key
    std::vector<Message> messages;  // what the page hears, in order
};

class DialogManagerTest : public ::testing::Test {
protected:
    void SetUp() override { win::UseResources(ConfigResources()); }
    void TearDown() override
    {
        win::DestroyWindow(page);
        win::SetFocus(nullptr);
    }

    void Open(UINT templateId)
    {
        page = win::CreateDialogFromTemplate(*win::FindDialogTemplate(templateId), nullptr, WS_CHILD | WS_VISIBLE);
        page->SetMessageTarget(&recorder);
    }
    win::Window& Item(int id) { return *page->FindChild(id); }
    UINT Check(int id) { return win::As<win::Button>(&Item(id))->GetCheck(); }

    void Run(const Case& c)
    {
        SCOPED_TRACE(c.name);
        win::SetFocus(&Item(c.focus));
        recorder.messages.clear();
        const bool used = win::DialogKeyDown(*page, c.key, c.shift);
        EXPECT_EQ(used, c.focusAfter != kFrame);
        EXPECT_EQ(win::GetFocus(), &Item(c.focusAfter == kFrame ? c.focus : c.focusAfter));
        EXPECT_EQ(recorder.messages, c.messages);
    }

    win::Window* page = nullptr;
    Recorder recorder;
};

TEST_F(DialogManagerTest, VideoPage)
{
    Open(103);
    win::As<win::Button>(&Item(1013))->SetCheck(BST_CHECKED);
    win::As<win::UpDown>(&Item(1010))->SetRange(0, 3);
    const Case cases[] = {
        // The depth radios: an arrow checks the one it reaches, which clicks.
        {"Right from 16 checks 32", 1013, VK_RIGHT, false, 1014, {Command(1014, BN_CLICKED)}},
        {"Down from 32 wraps to 16", 1014, VK_DOWN, false, 1013, {Command(1013, BN_CLICKED)}},
        {"Left from 16 wraps to 32", 1013, VK_LEFT, false, 1014, {Command(1014, BN_CLICKED)}},
        {"Up back to 16", 1014, VK_UP, false, 1013, {Command(1013, BN_CLICKED)}},
        // A group of a list and a check box: arrows stay in the group, past its label.
        {"Down from VSync wraps to the rate list", 1011, VK_DOWN, false, 1009, {}},
        {"Up from VSync to the rate list", 1011, VK_UP, false, 1009, {}},
        // Tab walks the tab stops in template order, past the disabled distance edit.
        {"Tab from the mode list", 1000, VK_TAB, false, 1009, {}},
        {"Tab from a radio without a tab stop", 1013, VK_TAB, false, 1009, {}},
        {"Tab past the disabled distance", 1006, VK_TAB, false, 1015, {}},
        {"Shift+Tab back", 1009, VK_TAB, true, 1000, {}},
        {"Tab past the last stop is the sheet's", 1012, VK_TAB, false, kFrame, {}},
        {"Shift+Tab before the first stop is the sheet's", 1000, VK_TAB, true, kFrame, {}},
        // Enter presses a focused push button; elsewhere it is the sheet's OK.
        {"Enter on auto-detect", 1012, VK_RETURN, false, 1012, {Command(1012, BN_CLICKED)}},
        {"Enter on a check box", 1011, VK_RETURN, false, kFrame, {}},
        {"Esc", 1000, VK_ESCAPE, false, kFrame, {}},
        // Keys a control takes itself.
        {"Space clicks VSync", 1011, VK_SPACE, false, 1011, {Command(1011, BN_CLICKED)}},
        {"Up in the antialias edit presses its up-down",
         1001,
         VK_UP,
         false,
         1001,
         {DeltaPos(1010, 0, 1), Scroll(WM_VSCROLL, 1010, SB_THUMBPOSITION, 1)}},
    };
    for (const Case& c : cases) {
        Run(c);
    }
    EXPECT_EQ(Check(1013), BST_CHECKED);
    EXPECT_EQ(Check(1014), BST_UNCHECKED);
}

// A disabled radio is passed over; with nothing else in the group the
// arrow leaves the focus where it is and clicks nothing.
TEST_F(DialogManagerTest, ArrowsPassOverDisabledControls)
{
    Open(103);
    Item(1014).Enable(false);
    Run({"Right with 32 disabled", 1013, VK_RIGHT, false, 1013, {}});
    Item(1009).Enable(false);
    Run({"Down from VSync with the list disabled", 1011, VK_DOWN, false, 1011, {}});
}

TEST_F(DialogManagerTest, AudioPage)
{
    Open(104);
    // Sound off: everything after the check box is hidden, Tab leaves the page.
    Run({"Tab with sound off", 1014, VK_TAB, false, kFrame, {}});
    for (win::Window* control = Item(1014).NextSibling(); control; control = control->NextSibling()) {
        control->Show(true);
    }
    auto* master = win::As<win::Trackbar>(&Item(1015));
    master->SetRange(0, 10);
    master->SetPos(6);
    win::As<win::Button>(&Item(1020))->SetCheck(BST_CHECKED);
    const Case cases[] = {
        {"Tab to the master volume", 1014, VK_TAB, false, 1015, {}},
        {"Tab from volume to volume", 1015, VK_TAB, false, 1016, {}},
        {"Up lowers the volume", 1015, VK_UP, false, 1015, {Scroll(WM_HSCROLL, 1015, TB_LINEUP, 5)}},
        {"Right raises it", 1015, VK_RIGHT, false, 1015, {Scroll(WM_HSCROLL, 1015, TB_LINEDOWN, 6)}},
        {"Right from low quality checks high", 1020, VK_RIGHT, false, 1021, {Command(1021, BN_CLICKED)}},
        {"Right from high wraps past the group box", 1021, VK_RIGHT, false, 1020, {Command(1020, BN_CLICKED)}},
    };
    for (const Case& c : cases) {
        Run(c);
    }
}

}  // namespace
