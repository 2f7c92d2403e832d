/*
 * Translates controller input without keeping state: buttons go through a fixed table, stick axes
 * through two thresholds picked by the previous step the caller passes in.
 */
#include "platform/qt/pad/PadButtons.h"

#include <SDL.h>

namespace qtui {

namespace {

struct ButtonRow {
    SDL_GameControllerButton controller;
    win::PadButton pad;
};

constexpr ButtonRow kButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, win::PadButton::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, win::PadButton::Down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, win::PadButton::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, win::PadButton::Right},
    {SDL_CONTROLLER_BUTTON_A, win::PadButton::South},
    {SDL_CONTROLLER_BUTTON_B, win::PadButton::East},
    {SDL_CONTROLLER_BUTTON_START, win::PadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, win::PadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, win::PadButton::RightShoulder},
};

constexpr int kStickPressed = SDL_JOYSTICK_AXIS_MAX / 2;
constexpr int kStickReleased = SDL_JOYSTICK_AXIS_MAX / 3;

}  // namespace

std::optional<win::PadButton> PadButtonOf(int controllerButton)
{
    for (const ButtonRow& row : kButtons) {
        if (row.controller == controllerButton) {
            return row.pad;
        }
    }
    return std::nullopt;
}

int StickStep(int value, int previous)
{
    // With SDL's axis maximum of 32767 the thresholds are 16383 and 10922: a reading of 12000
    // gives 0 from the middle but stays 1 after a 1.
    const int threshold = previous != 0 ? kStickReleased : kStickPressed;
    if (value >= threshold && previous >= 0) {
        return 1;
    }
    // The test of `previous` keeps the lower release threshold off the opposite side: after a 1, a
    // reading of -12000 falls through to 0.
    if (value <= -threshold && previous <= 0) {
        return -1;
    }
    // Flung from one end to the other between two readings: the new end.
    if (value >= kStickPressed) {
        return 1;
    }
    if (value <= -kStickPressed) {
        return -1;
    }
    return 0;
}

}  // namespace qtui
