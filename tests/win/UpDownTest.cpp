#include <algorithm>
#include <vector>

#include "tests/win/ModelFixture.h"
#include "platform/win/Keys.h"

namespace {

using win::ControlKind;

// Each up-down control takes the control before it as its buddy.
const win::DialogItemTemplate kItems[] = {
    {1, ControlKind::Edit, "", {10, 10, 60, 14}, kChild | ES_READONLY},
    {2, ControlKind::UpDown, "", {70, 10, 11, 10}, kChild | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS},
    {3, ControlKind::Edit, "", {10, 30, 35, 12}, kChild | ES_NUMBER},
    {4,
     ControlKind::UpDown,
     "",
     {45, 30, 11, 10},
     kChild | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_SETBUDDYINT},
};

class UpDownTest : public ModelTest {
protected:
    void SetUp() override { Build(kItems); }
    win::UpDown& Plain() { return UpDownAt(2); }    // the page sets its buddy's text itself
    win::UpDown& Writing() { return UpDownAt(4); }  // writes its buddy's text

    // `arrows` presses of the up (> 0) or down arrow, each let go at once.
    static void Click(win::UpDown& upDown, int arrows)
    {
        for (int i = 0; i < std::abs(arrows); ++i) {
            EXPECT_TRUE(upDown.Press(arrows > 0 ? 1 : -1));
            upDown.Release();
        }
    }
};

TEST_F(UpDownTest, TakesThePreviousSiblingAsBuddyAndSitsInsideItsRightEdge)
{
    EXPECT_EQ(Plain().Buddy(), &Item(1));
    EXPECT_EQ(Writing().Buddy(), &Item(3));
    EXPECT_EQ(Item(1).Rect(), (win::DialogRect{10, 10, 49, 14}));
    EXPECT_EQ(Item(2).Rect(), (win::DialogRect{59, 10, 11, 14}));
}

TEST_F(UpDownTest, RangeAndPositionAreSixteenBit)
{
    // The default range counts from 100 down to 0.
    EXPECT_EQ(Plain().RangeLower(), 100);
    EXPECT_EQ(Plain().RangeUpper(), 0);

    struct Case {
        int lower, upper, pos;
        int expectLower, expectUpper, expectPos;
    };
    const Case cases[] = {
        {0, 50, 20, 0, 50, 20},   {0, 50, 70, 0, 50, 50},           // clamped
        {0, 50, -1, 0, 50, 0},    {0, 0x1000F, 0x10003, 0, 15, 3},  // low 16 bits only
        {0, 0xFFFF, 5, 0, -1, 0},                                   // limits read back as signed 16-bit
        {10, 0, 4, 10, 0, 4},                                       // reversed range
    };
    for (const Case& c : cases) {
        Plain().SetRange(c.lower, c.upper);
        Plain().SetPos(c.pos);
        EXPECT_EQ(Plain().RangeLower(), c.expectLower) << c.lower << ".." << c.upper;
        EXPECT_EQ(Plain().RangeUpper(), c.expectUpper) << c.lower << ".." << c.upper;
        EXPECT_EQ(Plain().Pos(), c.expectPos) << c.pos;
    }
}

// One press and release: UDN_DELTAPOS with the position before the move,
// then, when the parent lets it move, SB_THUMBPOSITION with the new
// position; SB_ENDSCROLL when the arrow is let go.
TEST_F(UpDownTest, AsksTheParentBeforeEveryMove)
{
    Plain().SetRange(0, 3);
    Plain().SetPos(2);
    struct Step {
        int arrow;
        LRESULT answer;
        std::vector<Message> messages;
        int posAfter;
    };
    const Step steps[] = {
        {+1,
         0,
         {DeltaPos(2, 2, 1), Scroll(WM_VSCROLL, 2, SB_THUMBPOSITION, 3), Scroll(WM_VSCROLL, 2, SB_ENDSCROLL, 3)},
         3},
        // At the limit it still asks, and stays.
        {+1,
         0,
         {DeltaPos(2, 3, 1), Scroll(WM_VSCROLL, 2, SB_THUMBPOSITION, 3), Scroll(WM_VSCROLL, 2, SB_ENDSCROLL, 3)},
         3},
        // Refused: no move.
        {-1, 1, {DeltaPos(2, 3, -1), Scroll(WM_VSCROLL, 2, SB_ENDSCROLL, 3)}, 3},
        {-1,
         0,
         {DeltaPos(2, 3, -1), Scroll(WM_VSCROLL, 2, SB_THUMBPOSITION, 2), Scroll(WM_VSCROLL, 2, SB_ENDSCROLL, 2)},
         2},
    };
    for (const Step& step : steps) {
        recorder.messages.clear();
        recorder.answer = step.answer;
        Click(Plain(), step.arrow);
        EXPECT_EQ(recorder.messages, step.messages) << step.arrow << " answered " << step.answer;
        EXPECT_EQ(Plain().Pos(), step.posAfter);
    }
    EXPECT_EQ(Item(1).Text(), "");  // no UDS_SETBUDDYINT: the buddy is left alone
}

TEST_F(UpDownTest, ParentMayChangeTheStep)
{
    Plain().SetRange(0, 10);
    Plain().SetPos(5);
    recorder.extraDelta = 2;
    Click(Plain(), +1);
    EXPECT_EQ(Plain().Pos(), 8);
}

TEST_F(UpDownTest, UpArrowMovesTowardTheUpperLimitOfAReversedRange)
{
    Plain().SetRange(10, 0);
    Plain().SetPos(5);
    Click(Plain(), +1);
    EXPECT_EQ(Plain().Pos(), 4);
    EXPECT_EQ(recorder.Only(WM_NOTIFY), (std::vector<Message>{DeltaPos(2, 5, -1)}));
}

// Held down, the arrow repeats with Win32's default acceleration: 1 for two
// seconds, then 5, after five seconds 20; the range still holds it.
TEST_F(UpDownTest, HeldArrowAccelerates)
{
    Plain().SetRange(0, 100);
    Plain().SetPos(0);
    struct Repeat {
        int heldMs;
        int delta;
        int posAfter;
    };
    const Repeat repeats[] = {
        {500, 1, 2}, {1999, 1, 3}, {2000, 5, 8}, {4999, 5, 13}, {5000, 20, 33}, {9000, 20, 53},
    };
    ASSERT_TRUE(Plain().Press(+1));
    EXPECT_EQ(Plain().Pos(), 1);
    for (const Repeat& repeat : repeats) {
        recorder.messages.clear();
        EXPECT_TRUE(Plain().Repeat(repeat.heldMs));
        EXPECT_EQ(recorder.Only(WM_NOTIFY).at(0).b, repeat.delta) << repeat.heldMs;
        EXPECT_EQ(Plain().Pos(), repeat.posAfter) << repeat.heldMs;
    }
    Plain().Release();
    // Let go, nothing repeats.
    EXPECT_FALSE(Plain().Repeat(10000));
    EXPECT_EQ(Plain().Pos(), 53);
}

// What the buddy holds, with UDS_SETBUDDYINT, and the position then and where
// the next step starts from: a number within the range is taken, anything
// else leaves the position as it was.
TEST_F(UpDownTest, SetBuddyIntTakesTheBuddysNumber)
{
    Writing().SetRange(0, 50);
    struct Case {
        const char* typed;
        int startsFrom;
    };
    const Case cases[] = {
        {"30", 30}, {"", 7},  // emptied
        {"51", 7},            // above the range
        {"-1", 7},            // below it
        {"1x", 7},            // no number
        {"007", 7},           // leading zeros are still the number
        {"0", 0},
    };
    for (const Case& c : cases) {
        Writing().SetPos(7);
        Item(3).SetText(c.typed);
        EXPECT_EQ(Writing().Pos(), c.startsFrom) << '"' << c.typed << '"';
        recorder.messages.clear();
        Click(Writing(), +1);
        EXPECT_EQ(recorder.Only(WM_NOTIFY).at(0).a, c.startsFrom) << '"' << c.typed << '"';
        EXPECT_EQ(Item(3).Text(), std::to_string(c.startsFrom + 1)) << '"' << c.typed << '"';
    }
}

// An up-down control follows its buddy: with the buddy disabled it takes no
// input, from its arrows or the buddy's keys, and is drawn disabled.
TEST_F(UpDownTest, DisabledBuddyOrControlIgnoresArrows)
{
    Writing().SetRange(0, 50);
    Writing().SetPos(10);
    EXPECT_TRUE(Writing().LooksEnabled());
    Item(3).Enable(false);
    EXPECT_FALSE(Writing().LooksEnabled());
    EXPECT_FALSE(Writing().Press(+1));
    EXPECT_FALSE(Writing().Repeat(3000));
    EXPECT_EQ(Item(3).Text(), "10");

    Plain().SetRange(0, 5);
    Item(2).Enable(false);
    EXPECT_FALSE(Plain().Press(+1));
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(UpDownTest, ArrowKeysInTheBuddyPressTheArrows)
{
    Writing().SetRange(0, 50);
    Writing().SetPos(10);
    EXPECT_TRUE(Writing().WatchedKeyDown(Item(3), VK_UP));
    EXPECT_TRUE(Writing().WatchedKeyDown(Item(3), VK_DOWN));
    EXPECT_TRUE(Writing().WatchedKeyDown(Item(3), VK_DOWN));
    EXPECT_EQ(Writing().Pos(), 9);
    // Other keys, and keys in other windows, are not its.
    EXPECT_FALSE(Writing().WatchedKeyDown(Item(3), VK_LEFT));
    EXPECT_FALSE(Writing().WatchedKeyDown(Item(1), VK_UP));
    EXPECT_EQ(recorder.Only(WM_NOTIFY),
              (std::vector<Message>{DeltaPos(4, 10, 1), DeltaPos(4, 11, -1), DeltaPos(4, 10, -1)}));
}

}  // namespace
