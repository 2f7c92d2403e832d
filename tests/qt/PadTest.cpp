// A game controller's buttons as the keys a keyboard player would press:
// from SDL's game controller button to the dialog key, on the sheet (where
// the focused control decides what left and right mean), in a message box
// and in a list dropped down, and the left stick's travel as a direction;
// the controllers connected and what each holds, and a machine without
// SDL, where the pad does nothing.
#include <SDL.h>

#include <QTest>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/qt/pad/ControllerSet.h"
#include "platform/qt/pad/PadButtons.h"
#include "platform/qt/pad/PadInput.h"
#include "platform/win/Keys.h"
#include "platform/win/PadKeys.h"
#include "ui/ConfigResources.h"
#include "ui/VideoPageIds.h"

namespace {

using win::DialogKey;
using win::PadTarget;

constexpr int kNoFocus = 0;
constexpr DialogKey kNone{};

struct Case {
    const char* name;
    SDL_GameControllerButton button;
    PadTarget target;
    int focus;  // a control of the Video page, or kNoFocus
    DialogKey key;
    bool repeats;
};

TEST(PadKeys, EachButtonIsTheKeyAKeyboardPlayerWouldPress)
{
    win::UseResources(ConfigResources());
    win::Window* page = win::CreateDialogFromTemplate(*win::FindDialogTemplate(IDD_VIDEO), nullptr, WS_CHILD);
    const Case cases[] = {
        // The sheet: up and down walk the controls, left and right change the value.
        {"up", SDL_CONTROLLER_BUTTON_DPAD_UP, PadTarget::Sheet, IDC_RESOLUTION, {VK_TAB, true}, true},
        {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadTarget::Sheet, IDC_RESOLUTION, {VK_TAB}, true},
        {"left on a list", SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadTarget::Sheet, IDC_RESOLUTION, {VK_LEFT}, true},
        {"right on a list", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadTarget::Sheet, IDC_RESOLUTION, {VK_RIGHT}, true},
        {"left on a check box", SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadTarget::Sheet, IDC_VSYNC, {VK_LEFT}, true},
        {"left on the OK button", SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadTarget::Sheet, kNoFocus, {VK_LEFT}, true},
        // An edit whose up-down takes Up and Down: left lowers, right raises.
        {"left on antialias", SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadTarget::Sheet, IDC_ANTIALIAS, {VK_DOWN}, true},
        {"right on antialias", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadTarget::Sheet, IDC_ANTIALIAS, {VK_UP}, true},
        {"right on the distance",
         SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
         PadTarget::Sheet,
         IDC_DO_DISTANCE,
         {VK_UP},
         true},
        {"up on antialias still walks",
         SDL_CONTROLLER_BUTTON_DPAD_UP,
         PadTarget::Sheet,
         IDC_ANTIALIAS,
         {VK_TAB, true},
         true},
        {"A presses", SDL_CONTROLLER_BUTTON_A, PadTarget::Sheet, IDC_VSYNC, {VK_SPACE}, false},
        {"B is Cancel", SDL_CONTROLLER_BUTTON_B, PadTarget::Sheet, IDC_VSYNC, {VK_ESCAPE}, false},
        {"Start is OK", SDL_CONTROLLER_BUTTON_START, PadTarget::Sheet, IDC_VSYNC, {VK_RETURN}, false},
        {"left shoulder: previous page",
         SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
         PadTarget::Sheet,
         IDC_VSYNC,
         {VK_TAB, true, true},
         false},
        {"right shoulder: next page",
         SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
         PadTarget::Sheet,
         IDC_VSYNC,
         {VK_TAB, false, true},
         false},
        // A message box: A is its default button, B closes it as Esc does.
        {"box: A", SDL_CONTROLLER_BUTTON_A, PadTarget::MessageBox, kNoFocus, {VK_RETURN}, false},
        {"box: B", SDL_CONTROLLER_BUTTON_B, PadTarget::MessageBox, kNoFocus, {VK_ESCAPE}, false},
        {"box: Start", SDL_CONTROLLER_BUTTON_START, PadTarget::MessageBox, kNoFocus, {VK_RETURN}, false},
        {"box: down to the next button",
         SDL_CONTROLLER_BUTTON_DPAD_DOWN,
         PadTarget::MessageBox,
         kNoFocus,
         {VK_TAB},
         true},
        {"box: no pages", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadTarget::MessageBox, kNoFocus, kNone, false},
        // A list dropped down: up and down walk its items, A picks, B closes it.
        {"list: up", SDL_CONTROLLER_BUTTON_DPAD_UP, PadTarget::OpenList, IDC_RESOLUTION, {VK_UP}, true},
        {"list: down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadTarget::OpenList, IDC_RESOLUTION, {VK_DOWN}, true},
        {"list: A picks", SDL_CONTROLLER_BUTTON_A, PadTarget::OpenList, IDC_RESOLUTION, {VK_RETURN}, false},
        {"list: B closes", SDL_CONTROLLER_BUTTON_B, PadTarget::OpenList, IDC_RESOLUTION, {VK_ESCAPE}, false},
        {"list: no sideways", SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadTarget::OpenList, IDC_RESOLUTION, kNone, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<win::PadButton> button = qtui::PadButtonOf(c.button);
        ASSERT_TRUE(button.has_value());
        const win::Window* focus = c.focus == kNoFocus ? nullptr : page->FindChild(c.focus);
        EXPECT_EQ(win::PadKey(*button, c.target, focus), c.key);
        EXPECT_EQ(win::PadButtonRepeats(*button), c.repeats);
    }
    win::DestroyWindow(page);
}

TEST(PadKeys, ButtonsTheDialogsDoNotUseAreNoPadButtons)
{
    for (SDL_GameControllerButton button :
         {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_BACK,
          SDL_CONTROLLER_BUTTON_GUIDE, SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_PADDLE1,
          SDL_CONTROLLER_BUTTON_INVALID}) {
        EXPECT_FALSE(qtui::PadButtonOf(button).has_value()) << button;
    }
}

// The stick leaves the middle past half its travel and returns inside a third.
TEST(PadKeys, TheStickPressesPastHalfAndReleasesInsideAThird)
{
    struct Step {
        int value;
        int previous;
        int step;
    };
    const Step steps[] = {
        {0, 0, 0},
        {SDL_JOYSTICK_AXIS_MAX / 2 - 1, 0, 0},
        {SDL_JOYSTICK_AXIS_MAX / 2, 0, 1},
        {-SDL_JOYSTICK_AXIS_MAX / 2, 0, -1},
        {SDL_JOYSTICK_AXIS_MIN, 0, -1},
        {SDL_JOYSTICK_AXIS_MAX / 3, 1, 1},
        {SDL_JOYSTICK_AXIS_MAX / 3 - 1, 1, 0},
        {-SDL_JOYSTICK_AXIS_MAX / 3, -1, -1},
        {SDL_JOYSTICK_AXIS_MAX / 3, -1, 0},
        {SDL_JOYSTICK_AXIS_MIN, 1, -1},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(qtui::StickStep(s.value, s.previous), s.step) << s.value << " from " << s.previous;
    }
}

// SDL's game controller calls as the controller set makes them, on
// controllers of the test's own: device n opens as instance id 101 + n.
SDL_GameController* OpenFake(int device)
{
    return reinterpret_cast<SDL_GameController*>(static_cast<std::intptr_t>(device + 1));
}
SDL_Joystick* JoystickOfFake(SDL_GameController* controller)
{
    return reinterpret_cast<SDL_Joystick*>(controller);
}
SDL_JoystickID IdOfFake(SDL_Joystick* joystick)
{
    return static_cast<SDL_JoystickID>(reinterpret_cast<std::intptr_t>(joystick) + 100);
}
void CloseFake(SDL_GameController*) {}

SDL_Event Added(int device)
{
    SDL_Event event{};
    event.cdevice = {SDL_CONTROLLERDEVICEADDED, 0, device};
    return event;
}
SDL_Event Removed(SDL_JoystickID id)
{
    SDL_Event event{};
    event.cdevice = {SDL_CONTROLLERDEVICEREMOVED, 0, id};
    return event;
}
SDL_Event Pressed(SDL_JoystickID id, SDL_GameControllerButton button)
{
    SDL_Event event{};
    event.cbutton.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.which = id;
    event.cbutton.button = static_cast<Uint8>(button);
    event.cbutton.state = SDL_PRESSED;
    return event;
}
SDL_Event Tilted(SDL_JoystickID id, SDL_GameControllerAxis axis, Sint16 value)
{
    SDL_Event event{};
    event.caxis.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = id;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = value;
    return event;
}

// A controller that goes lets go of what it held, also where SDL tells of
// no release first; what another controller still holds stays held.
TEST(ControllerSet, AControllerThatGoesLetsGoOfWhatItHeld)
{
    qtui::SdlLibrary sdl;
    sdl.GameControllerOpen = &OpenFake;
    sdl.GameControllerGetJoystick = &JoystickOfFake;
    sdl.JoystickInstanceID = &IdOfFake;
    sdl.GameControllerClose = &CloseFake;
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        std::string heard;  // "<button>+" held, "<button>-" let go, "#n" n connected
    };
    const int left = static_cast<int>(win::PadButton::Left);
    const int down = static_cast<int>(win::PadButton::Down);
    const std::string l = std::to_string(left), d = std::to_string(down);
    const Case cases[] = {
        {"the pad's left",
         {Added(0), Pressed(101, SDL_CONTROLLER_BUTTON_DPAD_LEFT), Removed(101)},
         "#1 " + l + "+ " + l + "- #0 "},
        {"the stick's down",
         {Added(0), Tilted(101, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MAX), Removed(101)},
         "#1 " + d + "+ " + d + "- #0 "},
        {"two pads holding left, one goes, then the other",
         {Added(0), Added(1), Pressed(101, SDL_CONTROLLER_BUTTON_DPAD_LEFT),
          Tilted(102, SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MIN), Removed(101), Removed(102)},
         "#1 #2 " + l + "+ #1 " + l + "- #0 "},
        {"a pad that was never open",
         {Added(0), Pressed(101, SDL_CONTROLLER_BUTTON_DPAD_LEFT), Removed(105)},
         "#1 " + l + "+ "},
    };
    for (const Case& c : cases) {
        std::string heard;
        const qtui::PadListeners listeners{[&](win::PadButton button, bool held) {
                                               heard +=
                                                   std::to_string(static_cast<int>(button)) + (held ? "+ " : "- ");
                                           },
                                           [&](int connected) { heard += "#" + std::to_string(connected) + " "; }};
        qtui::ControllerSet controllers(sdl, listeners);
        for (const SDL_Event& event : c.events) {
            controllers.Handle(event);
        }
        EXPECT_EQ(heard, c.heard) << c.name;
    }
}

// Without SDL the pad starts nothing and the window goes on as before.
TEST(PadInput, WithoutSdlNothingChanges)
{
    QWidget window;
    {
        qtui::PadInput pad("libSDL2-not-installed.so.0");
        pad.StartAfterFirstPaint(window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(50);  // time for the pad's thread to look for SDL, and end
        EXPECT_EQ(pad.Controllers(), 0);
    }
    EXPECT_TRUE(window.isVisible());
}

}  // namespace
