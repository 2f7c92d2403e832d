#include <string>
#include <vector>

#include "tests/win/ModelFixture.h"
#include "platform/win/Keys.h"

namespace {

using win::ControlKind;

// A little dialog with one of each kind; the radio buttons form two groups,
// each started by the static text before it.
const win::DialogItemTemplate kItems[] = {
    {10, ControlKind::ComboBox, "", {0, 0, 50, 60}, kChild | CBS_DROPDOWNLIST | WS_TABSTOP},
    {-1, ControlKind::Static, "first:", {0, 10, 20, 8}, kChild | WS_GROUP},
    {20, ControlKind::RadioButton, "a", {0, 20, 20, 10}, kChild | BS_AUTORADIOBUTTON},
    {21, ControlKind::RadioButton, "b", {0, 30, 20, 10}, kChild | BS_AUTORADIOBUTTON},
    {-1, ControlKind::Static, "second:", {0, 40, 20, 8}, kChild | WS_GROUP},
    {22, ControlKind::RadioButton, "c", {0, 50, 20, 10}, kChild | BS_AUTORADIOBUTTON},
    {30, ControlKind::CheckBox, "check", {0, 60, 20, 10}, kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
    {31, ControlKind::PushButton, "push", {0, 70, 20, 10}, kChild | WS_TABSTOP},
    {40, ControlKind::Edit, "", {0, 80, 20, 10}, kChild | ES_NUMBER},
    {41, ControlKind::Edit, "fixed", {30, 80, 20, 10}, kChild | ES_READONLY},
    {50, ControlKind::Trackbar, "", {0, 90, 50, 10}, kChild | TBS_TOOLTIPS},
    {60, ControlKind::Static, "hidden", {60, 0, 20, 8}, WS_CHILD},
};

class ControlsTest : public ModelTest {
protected:
    void SetUp() override { Build(kItems); }
};

TEST_F(ControlsTest, ComboKeepsItemsInInsertionOrderWithTheirData)
{
    win::ComboBox& combo = ComboAt(10);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(combo.AddString("zeta"), 0);
    EXPECT_EQ(combo.AddString("alpha"), 1);
    EXPECT_EQ(combo.AddString("mid"), 2);
    EXPECT_EQ(combo.SetItemData(1, 85), 0);
    EXPECT_EQ(combo.SetItemData(3, 1), CB_ERR);

    EXPECT_EQ(combo.GetCount(), 3);
    EXPECT_EQ(combo.GetItemText(1), "alpha");
    EXPECT_EQ(combo.GetItemData(1), 85u);
    EXPECT_EQ(combo.GetItemData(0), 0u);
    EXPECT_EQ(static_cast<int>(combo.GetItemData(7)), CB_ERR);

    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(combo.AddString("again"), 0);
}

TEST_F(ControlsTest, ComboSelectionNotifiesOnlyWhenThePlayerChangesIt)
{
    win::ComboBox& combo = ComboAt(10);
    combo.AddString("a");
    combo.AddString("b");

    // Programmatic selection: silent; out of range clears it.
    EXPECT_EQ(combo.SetCurSel(1), 1);
    EXPECT_EQ(Item(10).Text(), "b");
    EXPECT_EQ(combo.SetCurSel(5), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(combo.SetCurSel(-1), CB_ERR);
    EXPECT_TRUE(recorder.messages.empty());

    // The player's choice: one CBN_SELCHANGE, after the selection changed.
    EXPECT_TRUE(combo.Choose(0));
    EXPECT_EQ(combo.GetCurSel(), 0);
    EXPECT_TRUE(combo.Choose(0));   // the same item again
    EXPECT_FALSE(combo.Choose(2));  // no such item
    EXPECT_EQ(recorder.messages, (std::vector<Message>{Command(10, CBN_SELCHANGE)}));
}

// The closed list's keys, one after another from nothing selected.
TEST_F(ControlsTest, ComboKeysStepThroughTheClosedList)
{
    win::ComboBox& combo = ComboAt(10);
    for (const char* text : {"a", "b", "c"}) {
        combo.AddString(text);
    }
    struct Case {
        UINT key;
        int selectionAfter;
        bool notifies;
    };
    const Case cases[] = {
        {VK_DOWN, 0, true},                                            // nothing selected: the first item
        {VK_RIGHT, 1, true}, {VK_END, 2, true},  {VK_DOWN, 2, false},  // at the end: no change, no news
        {VK_UP, 1, true},    {VK_LEFT, 0, true}, {VK_LEFT, 0, false}, {VK_END, 2, true}, {VK_HOME, 0, true},
    };
    for (const Case& c : cases) {
        recorder.messages.clear();
        EXPECT_TRUE(combo.KeyDown(c.key)) << c.key;
        EXPECT_EQ(combo.GetCurSel(), c.selectionAfter) << c.key;
        EXPECT_EQ(recorder.messages.size(), c.notifies ? 1u : 0u) << c.key;
    }
    EXPECT_FALSE(combo.KeyDown(VK_SPACE));
}

TEST_F(ControlsTest, ClicksOnButtons)
{
    struct Case {
        int clicked;
        std::vector<int> checkedAfter;  // of 20, 21, 22, 30
    };
    // Clicks run one after another on the same dialog.
    const Case cases[] = {
        {20, {20}},         {21, {21}},  // unchecks 20, its group mate
        {22, {21, 22}},                  // another group: 21 stays
        {30, {21, 22, 30}},              // a check box toggles on
        {30, {21, 22}},                  // and off
        {31, {21, 22}},                  // a push button has no check
        {21, {21, 22}},                  // clicking a checked radio keeps it checked
    };
    std::vector<Message> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicked);
        EXPECT_TRUE(ButtonAt(c.clicked).Click());
        std::vector<int> checked;
        for (int id : {20, 21, 22, 30}) {
            if (ButtonAt(id).GetCheck() == BST_CHECKED) {
                checked.push_back(id);
            }
        }
        EXPECT_EQ(checked, c.checkedAfter);
        expected.push_back(Command(c.clicked, BN_CLICKED));
    }
    EXPECT_EQ(recorder.messages, expected);

    // The space bar clicks too.
    EXPECT_TRUE(ButtonAt(30).KeyDown(VK_SPACE));
    EXPECT_EQ(ButtonAt(30).GetCheck(), BST_CHECKED);
}

TEST_F(ControlsTest, DisabledOrHiddenControlsTakeNoInput)
{
    Item(30).Enable(false);
    EXPECT_FALSE(ButtonAt(30).Click());
    EXPECT_EQ(ButtonAt(30).GetCheck(), BST_UNCHECKED);

    Item(20).Show(false);
    EXPECT_FALSE(ButtonAt(20).Click());

    // A disabled dialog blocks all of its controls.
    Item(30).Enable(true);
    dialog->Enable(false);
    EXPECT_FALSE(ButtonAt(30).Click());
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(ControlsTest, EditTakesTypingAsItsStyleAllows)
{
    EXPECT_TRUE(EditAt(40).Type("1a2-3 "));
    EXPECT_EQ(Item(40).Text(), "123");
    EXPECT_FALSE(EditAt(41).Type("new"));
    EXPECT_EQ(Item(41).Text(), "fixed");
    // Programs may still set any text.
    Item(40).SetText("abc");
    Item(41).SetText("set");
    EXPECT_EQ(Item(40).Text(), "abc");
    EXPECT_EQ(Item(41).Text(), "set");
    EXPECT_EQ(recorder.messages, (std::vector<Message>{Command(40, EN_CHANGE)}));
}

TEST_F(ControlsTest, EnabledAndShownStateLivesInTheStyle)
{
    win::Window& edit = Item(40);
    EXPECT_FALSE(edit.Enable(false));  // was enabled
    EXPECT_TRUE(edit.HasStyle(WS_DISABLED));
    EXPECT_TRUE(edit.Enable(true));  // was disabled

    win::Window& hidden = Item(60);
    EXPECT_FALSE(hidden.IsVisible());
    EXPECT_FALSE(hidden.Show(true));
    EXPECT_TRUE(hidden.IsVisible());
    // Shown only while the dialog is shown.
    dialog->Show(false);
    EXPECT_FALSE(hidden.IsVisible());
    EXPECT_TRUE(hidden.HasStyle(WS_VISIBLE));
}

TEST_F(ControlsTest, SiblingsFollowTemplateOrder)
{
    std::vector<int> ids;
    for (HWND window = GetWindow(dialog, GW_CHILD); window; window = GetWindow(window, GW_HWNDNEXT)) {
        ids.push_back(window->Id());
    }
    EXPECT_EQ(ids, (std::vector<int>{10, -1, 20, 21, -1, 22, 30, 31, 40, 41, 50, 60}));
    EXPECT_EQ(GetParent(&Item(31)), dialog);
    EXPECT_EQ(GetDlgItem(dialog, 22), &Item(22));
    EXPECT_EQ(GetDlgItem(dialog, 99), nullptr);
    EXPECT_EQ(GetWindow(&Item(10), GW_HWNDPREV), nullptr);
}

class ChangeLog : public win::WindowObserver {
public:
    void OnWindowCreated(win::Window& window) override { log.push_back("created " + std::to_string(window.Id())); }
    void OnWindowChanged(win::Window& window, win::Change what) override
    {
        log.push_back("changed " + std::to_string(window.Id()) + " " + std::to_string(static_cast<int>(what)));
    }
    void OnWindowDestroyed(win::Window& window) override
    {
        log.push_back("destroyed " + std::to_string(window.Id()));
    }
    std::vector<std::string> log;
};

TEST(WindowObserverTest, SeesCreationChangesAndDestructionInOrder)
{
    const win::DialogItemTemplate items[] = {
        {7, ControlKind::CheckBox, "x", {0, 0, 10, 10}, kChild | BS_AUTOCHECKBOX},
        {8, ControlKind::Edit, "", {0, 10, 10, 10}, kChild},
    };
    const win::DialogTemplate dialogTemplate{5, WS_POPUP, "", {"MS Sans Serif", 8, 0, 0, 0}, 50, 50, items};
    ChangeLog observer;
    win::AddObserver(&observer);
    win::Window* dialog = win::CreateDialogFromTemplate(dialogTemplate, nullptr, WS_POPUP | WS_VISIBLE);
    win::As<win::Button>(dialog->FindChild(7))->SetCheck(BST_CHECKED);
    win::As<win::Button>(dialog->FindChild(7))->SetCheck(BST_CHECKED);  // no change, no news
    dialog->FindChild(8)->SetText("t");
    win::DestroyWindow(dialog);
    win::RemoveObserver(&observer);

    EXPECT_EQ(observer.log,
              (std::vector<std::string>{"created 0", "created 7", "created 8",
                                        "changed 7 " + std::to_string(static_cast<int>(win::Change::Check)),
                                        "changed 8 " + std::to_string(static_cast<int>(win::Change::Text)),
                                        "destroyed 7", "destroyed 8", "destroyed 0"}));
    EXPECT_TRUE(win::TopLevelWindows().empty());
}

}  // namespace
