// SDL's virtual joystick as a standard game controller: every button and
// axis of SDL's game controller layout, in its order, so that SDL maps it
// as a pad of its own and virtual button n is controller button n. The tests
// and the start-up bench attach it in-process, the only controller these
// machines can have.
#pragma once

#include <SDL.h>

inline SDL_VirtualJoystickDesc VirtualPadDescription(const char* name)
{
    SDL_VirtualJoystickDesc pad{};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    pad.name = name;
    return pad;
}
