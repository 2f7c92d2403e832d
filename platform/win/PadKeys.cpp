#include "platform/win/PadKeys.h"

#include "platform/win/Keys.h"
#include "platform/win/controls/UpDown.h"

namespace win {

namespace {

constexpr DialogKey kNone{};
constexpr DialogKey kTab{VK_TAB};
constexpr DialogKey kShiftTab{VK_TAB, true};
constexpr DialogKey kNextPage{VK_TAB, false, true};
constexpr DialogKey kPreviousPage{VK_TAB, true, true};
constexpr DialogKey kUp{VK_UP};
constexpr DialogKey kDown{VK_DOWN};
constexpr DialogKey kLeft{VK_LEFT};
constexpr DialogKey kRight{VK_RIGHT};
constexpr DialogKey kSpace{VK_SPACE};
constexpr DialogKey kEnter{VK_RETURN};
constexpr DialogKey kEsc{VK_ESCAPE};

struct PadRow {
    PadButton button;
    bool repeats;
    DialogKey sheet;
    DialogKey spinField;  // on the sheet, at a control whose value moves with Up and Down
    DialogKey messageBox;
    DialogKey openList;
};

// Up and down walk the controls (or a box's buttons, or a list's items),
// left and right change the focused control's value; South presses the
// focused control, or a box's default button, or picks the list's item;
// East is Cancel, Start is OK; the shoulders turn the sheet's pages.
constexpr PadRow kPadRows[] = {
    {PadButton::Up, true, kShiftTab, kShiftTab, kShiftTab, kUp},
    {PadButton::Down, true, kTab, kTab, kTab, kDown},
    {PadButton::Left, true, kLeft, kDown, kLeft, kNone},
    {PadButton::Right, true, kRight, kUp, kRight, kNone},
    {PadButton::South, false, kSpace, kSpace, kEnter, kEnter},
    {PadButton::East, false, kEsc, kEsc, kEsc, kEsc},
    {PadButton::Start, false, kEnter, kEnter, kEnter, kEnter},
    {PadButton::LeftShoulder, false, kPreviousPage, kPreviousPage, kNone, kNone},
    {PadButton::RightShoulder, false, kNextPage, kNextPage, kNone, kNone},
};

const PadRow* RowOf(PadButton button)
{
    for (const PadRow& row : kPadRows) {
        if (row.button == button) {
            return &row;
        }
    }
    return nullptr;
}

// Whether an up-down control takes `control`'s Up and Down keys as its
// arrows (UDS_ARROWKEYS on its buddy).
bool ValueMovesWithUpDown(const Window& control)
{
    const Window* parent = control.Parent();
    for (std::size_t i = 0; parent && i < parent->ChildCount(); ++i) {
        const auto* upDown = As<UpDown>(parent->Child(i));
        if (upDown && upDown->Buddy() == &control && (parent->Child(i)->Style() & UDS_ARROWKEYS)) {
            return true;
        }
    }
    return false;
}

}  // namespace

DialogKey PadKey(PadButton button, PadTarget target, const Window* focus)
{
    const PadRow* row = RowOf(button);
    if (!row) {
        return kNone;
    }
    switch (target) {
        case PadTarget::Sheet: return focus && ValueMovesWithUpDown(*focus) ? row->spinField : row->sheet;
        case PadTarget::MessageBox: return row->messageBox;
        case PadTarget::OpenList: return row->openList;
    }
    return kNone;
}

bool PadButtonRepeats(PadButton button)
{
    const PadRow* row = RowOf(button);
    return row && row->repeats;
}

}  // namespace win
