#include <algorithm>
#include <vector>

#include "ModelFixture.h"

namespace {

using win::ControlKind;

// Each up-down control takes the control before it as its buddy.
const win::DialogItemTemplate kItems[] = {
    {1, ControlKind::Edit, "", {10, 10, 60, 14}, kChild | ES_READONLY},
    {2, ControlKind::UpDown, "", {70, 10, 11, 10}, kChild | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS},
    {3, ControlKind::Edit, "", {10, 30, 35, 12}, kChild | ES_NUMBER},
    {4, ControlKind::UpDown, "", {45, 30, 11, 10},
     kChild | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_SETBUDDYINT},
};

class UpDownTest : public ModelTest {
protected:
    void SetUp() override { Build(kItems); }
    win::Window& Plain() { return Item(2); }    // the page sets its buddy's text itself
    win::Window& Writing() { return Item(4); }  // writes its buddy's text
};

TEST_F(UpDownTest, TakesThePreviousSiblingAsBuddyAndSitsInsideItsRightEdge)
{
    EXPECT_EQ(Plain().Buddy(), &Item(1));
    EXPECT_EQ(Writing().Buddy(), &Item(3));
    EXPECT_EQ(Item(1).Rect(), (win::DialogRect{10, 10, 49, 14}));
    EXPECT_EQ(Plain().Rect(), (win::DialogRect{59, 10, 11, 14}));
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
        {0, 50, 20, 0, 50, 20},
        {0, 50, 70, 0, 50, 50},              // clamped
        {0, 50, -1, 0, 50, 0},
        {0, 0x1000F, 0x10003, 0, 15, 3},     // low 16 bits only
        {0, 0xFFFF, 5, 0, -1, 0},            // limits read back as signed 16-bit
        {10, 0, 4, 10, 0, 4},                // reversed range
    };
    for (const Case& c : cases) {
        Plain().SetRange(c.lower, c.upper);
        Plain().SetPos(c.pos);
        EXPECT_EQ(Plain().RangeLower(), c.expectLower) << c.lower << ".." << c.upper;
        EXPECT_EQ(Plain().RangeUpper(), c.expectUpper) << c.lower << ".." << c.upper;
        EXPECT_EQ(Plain().Pos(), c.expectPos) << c.pos;
    }
}

TEST_F(UpDownTest, AsksTheParentBeforeEveryMove)
{
    Plain().SetRange(0, 3);
    Plain().SetPos(2);
    struct Step {
        int arrows;
        LRESULT answer;
        int posAfter;
    };
    const Step steps[] = {
        {+1, 0, 3},
        {+1, 0, 3},  // at the limit: still asked, stays
        {-1, 1, 3},  // refused
        {-1, 0, 2},
        {-3, 0, 0},  // three presses, three questions
    };
    std::vector<Notice> expected;
    for (const Step& step : steps) {
        recorder.answer = step.answer;
        const int before = Plain().Pos();
        EXPECT_TRUE(win::UpDownStep(Plain(), step.arrows));
        EXPECT_EQ(Plain().Pos(), step.posAfter) << step.arrows;
        int pos = before;
        for (int i = 0; i < (step.arrows > 0 ? step.arrows : -step.arrows); ++i) {
            const int delta = step.arrows > 0 ? 1 : -1;
            expected.push_back({2, UDN_DELTAPOS, pos, delta});
            if (step.answer == 0) {
                pos = std::max(0, std::min(3, pos + delta));
            }
        }
    }
    // Each notice carries the position from before its move.
    EXPECT_EQ(recorder.notices, expected);
    EXPECT_EQ(Item(1).Text(), "");  // no UDS_SETBUDDYINT: the buddy is left alone
}

TEST_F(UpDownTest, ParentMayChangeTheStep)
{
    Plain().SetRange(0, 10);
    Plain().SetPos(5);
    recorder.extraDelta = 2;
    win::UpDownStep(Plain(), +1);
    EXPECT_EQ(Plain().Pos(), 8);
}

TEST_F(UpDownTest, UpArrowMovesTowardTheUpperLimitOfAReversedRange)
{
    Plain().SetRange(10, 0);
    Plain().SetPos(5);
    win::UpDownStep(Plain(), +1);
    EXPECT_EQ(Plain().Pos(), 4);
    ASSERT_EQ(recorder.notices.size(), 1u);
    EXPECT_EQ(recorder.notices[0].delta, -1);
}

TEST_F(UpDownTest, SetBuddyIntWritesTheBuddyAndReadsBackWhatWasTyped)
{
    Writing().SetRange(0, 50);
    Writing().SetPos(7);
    EXPECT_EQ(Item(3).Text(), "7");

    win::UpDownStep(Writing(), +1);
    EXPECT_EQ(Item(3).Text(), "8");

    // The player typed a number: the next step starts from it.
    win::TypeText(Item(3), "30");
    win::UpDownStep(Writing(), +1);
    EXPECT_EQ(recorder.notices.back().pos, 30);
    EXPECT_EQ(Writing().Pos(), 31);
    EXPECT_EQ(Item(3).Text(), "31");

    // Steps work while the buddy is disabled (the up-down itself is enabled).
    Item(3).Enable(false);
    EXPECT_TRUE(win::UpDownStep(Writing(), -1));
    EXPECT_EQ(Item(3).Text(), "30");
}

TEST_F(UpDownTest, DisabledControlIgnoresArrows)
{
    Plain().SetRange(0, 5);
    Plain().Enable(false);
    EXPECT_FALSE(win::UpDownStep(Plain(), +1));
    EXPECT_TRUE(recorder.notices.empty());
}

}  // namespace
