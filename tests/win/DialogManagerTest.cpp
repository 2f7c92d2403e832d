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
        // Tab walks the tab stops in template order, into the depth group at
        // its checked button ("16" by now), past the disabled distance edit.
        {"Tab from the mode list to the checked depth", 1000, VK_TAB, false, 1013, {}},
        {"Tab from the depth group", 1013, VK_TAB, false, 1009, {}},
        {"Tab past the disabled distance", 1006, VK_TAB, false, 1015, {}},
        {"Shift+Tab back into the depth group", 1009, VK_TAB, true, 1013, {}},
        {"Shift+Tab back to the mode list", 1013, VK_TAB, true, 1000, {}},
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
    // A disabled up-down leaves its buddy's Up and Down unanswered.
    Item(1010).Enable(false);
    Run({"Up with the antialias up-down disabled", 1001, VK_UP, false, 1001, {}});
    Run({"Down with the antialias up-down disabled", 1001, VK_DOWN, false, 1001, {}});
}

// Neither template gives its radio buttons a tab stop; the checked button
// carries it, as BM_SETCHECK moves it, and a group without a usable one is
// entered at its first enabled button. Tab itself clicks nothing.
TEST_F(DialogManagerTest, TabEntersARadioGroupAtItsCheckedButton)
{
    struct Entry {
        const char* name;
        int checked;   // 0: none
        int disabled;  // 0: none
        int reached;
    };
    const Entry entries[] = {
        {"32 checked", 1014, 0, 1014},
        {"16 checked", 1013, 0, 1013},
        {"none checked: the first", 0, 0, 1013},
        {"none checked, 16 disabled: 32", 0, 1013, 1014},
        {"the checked one disabled: the other", 1014, 1014, 1013},
    };
    Open(103);
    for (const Entry& e : entries) {
        for (int id : {1013, 1014}) {
            win::As<win::Button>(&Item(id))->SetCheck(id == e.checked ? BST_CHECKED : BST_UNCHECKED);
            Item(id).Enable(id != e.disabled);
        }
        Run({e.name, 1000, VK_TAB, false, e.reached, {}});
        Run({e.name, 1009, VK_TAB, true, e.reached, {}});
    }
}

// The texture group, from "Качество освещения:" to the next label: a list,
// four check boxes and the auto-detect button, which starts no group of its
// own. Up and Down walk it both ways and wrap; the list keeps its arrows.
TEST_F(DialogManagerTest, ArrowsWalkTheTextureGroupBothWays)
{
    Open(103);
    const Case cases[] = {
        {"Down from compression", 1003, VK_DOWN, false, 1005, {}},
        {"Down from bump-mapping", 1005, VK_DOWN, false, 1017, {}},
        {"Down from reflections", 1017, VK_DOWN, false, 1021, {}},
        {"Down from decor", 1021, VK_DOWN, false, 1012, {}},
        {"Down from auto-detect wraps to the list", 1012, VK_DOWN, false, 1004, {}},
        {"Up from auto-detect", 1012, VK_UP, false, 1021, {}},
        {"Up from decor", 1021, VK_UP, false, 1017, {}},
        {"Up from reflections", 1017, VK_UP, false, 1005, {}},
        {"Up from bump-mapping", 1005, VK_UP, false, 1003, {}},
        {"Up from compression", 1003, VK_UP, false, 1004, {}},
    };
    for (const Case& c : cases) {
        Run(c);
    }
    // A renderer without water reflections disables that box; with the list
    // disabled too, Up from the first box wraps to the group's end.
    Item(1017).Enable(false);
    Run({"Down past disabled reflections", 1005, VK_DOWN, false, 1021, {}});
    Item(1004).Enable(false);
    Run({"Up from compression wraps past the disabled list", 1003, VK_UP, false, 1012, {}});
    Run({"Down from auto-detect wraps past the disabled list", 1012, VK_DOWN, false, 1003, {}});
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
        {"Tab into the sample rates at the checked one", 1014, VK_TAB, false, 1020, {}},
        {"Tab from the sample rates to the master volume", 1020, VK_TAB, false, 1015, {}},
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

// An arrow that reaches a radio button already checked clicks nothing: the
// page hears no second BN_CLICKED for a choice that did not change.
class RadioArrivalTest : public ModelTest {};

TEST_F(RadioArrivalTest, ArrivingOnTheCheckedRadioSendsNoClick)
{
    const win::DialogItemTemplate items[] = {
        {-1, win::ControlKind::Static, "Выбор:", {5, 5, 30, 8}, kChild | WS_GROUP},
        {1, win::ControlKind::RadioButton, "А", {40, 5, 30, 10}, kChild | BS_AUTORADIOBUTTON},
        {2, win::ControlKind::RadioButton, "Б", {75, 5, 30, 10}, kChild | BS_AUTORADIOBUTTON},
        {3, win::ControlKind::CheckBox, "В", {110, 5, 30, 10}, kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
    };
    Build(items);
    ButtonAt(1).SetCheck(BST_CHECKED);
    win::SetFocus(&Item(3));
    EXPECT_TRUE(win::DialogKeyDown(*dialog, VK_DOWN));
    EXPECT_EQ(win::GetFocus(), &Item(1));
    EXPECT_TRUE(recorder.messages.empty());
    win::SetFocus(&Item(3));
    EXPECT_TRUE(win::DialogKeyDown(*dialog, VK_UP));
    EXPECT_EQ(win::GetFocus(), &Item(2));
    EXPECT_EQ(recorder.messages, std::vector<Message>{Command(2, BN_CLICKED)});
    win::SetFocus(nullptr);
}

}  // namespace
