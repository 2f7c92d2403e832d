#include <vector>

#include "tests/win/ModelFixture.h"
#include "platform/win/Keys.h"

namespace {

using win::ControlKind;

const win::DialogItemTemplate kItems[] = {
    {50, ControlKind::Trackbar, "", {0, 0, 110, 10}, kChild | TBS_TOOLTIPS | WS_TABSTOP},
};

class TrackbarTest : public ModelTest {
protected:
    void SetUp() override { Build(kItems); }
    win::Trackbar& Bar() { return TrackbarAt(50); }
};

TEST_F(TrackbarTest, KeepsItsPositionInItsRange)
{
    EXPECT_EQ(Bar().RangeMin(), 0);
    EXPECT_EQ(Bar().RangeMax(), 100);
    EXPECT_EQ(Bar().PageSize(), 20);  // a fifth of the range

    Bar().SetRangeMin(0);
    Bar().SetRangeMax(10);
    for (auto [pos, expected] : {std::pair{5, 5}, {-3, 0}, {15, 10}, {10, 10}}) {
        Bar().SetPos(pos);
        EXPECT_EQ(Bar().Pos(), expected) << pos;
    }
    // A narrower range pulls the position in.
    Bar().SetRangeMax(4);
    EXPECT_EQ(Bar().Pos(), 4);
    Bar().SetRange(6, 10);
    EXPECT_EQ(Bar().Pos(), 6);
    EXPECT_TRUE(recorder.messages.empty());  // the program's moves are silent
}

// The keys on a volume trackbar (0 to 10, page 2), one after another: each
// move tells the parent with its code and the new position; a key that
// cannot move the thumb says nothing; letting a key go ends the track.
TEST_F(TrackbarTest, KeysMoveAsWin32TrackbarsDo)
{
    Bar().SetRange(0, 10);
    Bar().SetPos(5);
    ASSERT_EQ(Bar().PageSize(), 2);
    struct Case {
        UINT key;
        int posAfter;
        UINT code;  // TB_ENDTRACK: the thumb could not move
    };
    const Case cases[] = {
        {VK_UP, 4, TB_LINEUP},                                  // Up lowers, as Left does
        {VK_LEFT, 3, TB_LINEUP},    {VK_DOWN, 4, TB_LINEDOWN},  // Down raises, as Right does
        {VK_RIGHT, 5, TB_LINEDOWN}, {VK_PRIOR, 3, TB_PAGEUP},    {VK_NEXT, 5, TB_PAGEDOWN},
        {VK_END, 10, TB_BOTTOM},    {VK_RIGHT, 10, TB_ENDTRACK}, {VK_NEXT, 10, TB_ENDTRACK},
        {VK_HOME, 0, TB_TOP},       {VK_LEFT, 0, TB_ENDTRACK},   {VK_NEXT, 2, TB_PAGEDOWN},
    };
    for (const Case& c : cases) {
        recorder.messages.clear();
        EXPECT_TRUE(Bar().KeyDown(c.key)) << c.key;
        EXPECT_TRUE(Bar().KeyUp(c.key)) << c.key;
        EXPECT_EQ(Bar().Pos(), c.posAfter) << c.key;
        std::vector<Message> expected;
        if (c.code != TB_ENDTRACK) {
            expected.push_back(Scroll(WM_HSCROLL, 50, c.code, c.posAfter));
        }
        expected.push_back(Scroll(WM_HSCROLL, 50, TB_ENDTRACK, c.posAfter));
        EXPECT_EQ(recorder.messages, expected) << c.key;
    }
    EXPECT_FALSE(Bar().KeyDown(VK_SPACE));
}

TEST_F(TrackbarTest, ChannelClickMovesOnePageTowardIt)
{
    Bar().SetRange(0, 10);
    Bar().SetPos(5);
    struct Case {
        int at;
        int posAfter;
        std::vector<Message> messages;
    };
    const Case cases[] = {
        {9, 7, {Scroll(WM_HSCROLL, 50, TB_PAGEDOWN, 7), Scroll(WM_HSCROLL, 50, TB_ENDTRACK, 7)}},
        {8,
         9,
         {Scroll(WM_HSCROLL, 50, TB_PAGEDOWN, 9), Scroll(WM_HSCROLL, 50, TB_ENDTRACK, 9)}},  // past the click
        {10, 10, {Scroll(WM_HSCROLL, 50, TB_PAGEDOWN, 10), Scroll(WM_HSCROLL, 50, TB_ENDTRACK, 10)}},
        {0, 8, {Scroll(WM_HSCROLL, 50, TB_PAGEUP, 8), Scroll(WM_HSCROLL, 50, TB_ENDTRACK, 8)}},
        {8, 8, {Scroll(WM_HSCROLL, 50, TB_ENDTRACK, 8)}},  // on the thumb's own position
    };
    for (const Case& c : cases) {
        recorder.messages.clear();
        EXPECT_TRUE(Bar().ClickChannel(c.at));
        EXPECT_EQ(Bar().Pos(), c.posAfter) << c.at;
        EXPECT_EQ(recorder.messages, c.messages) << c.at;
    }
}

TEST_F(TrackbarTest, DraggedThumbTracksThenSettles)
{
    Bar().SetRange(0, 10);
    EXPECT_TRUE(Bar().DragThumb(3));
    EXPECT_TRUE(Bar().DragThumb(14));  // held at the end
    EXPECT_TRUE(Bar().DropThumb());
    EXPECT_FALSE(Bar().DropThumb());  // nothing was dragged
    EXPECT_EQ(recorder.messages,
              (std::vector<Message>{
                  Scroll(WM_HSCROLL, 50, TB_THUMBTRACK, 3), Scroll(WM_HSCROLL, 50, TB_THUMBTRACK, 10),
                  Scroll(WM_HSCROLL, 50, TB_THUMBPOSITION, 10), Scroll(WM_HSCROLL, 50, TB_ENDTRACK, 10)}));

    Item(50).Enable(false);
    EXPECT_FALSE(Bar().ClickChannel(0));
    EXPECT_FALSE(Bar().DragThumb(0));
    EXPECT_EQ(Bar().Pos(), 10);
}

}  // namespace
