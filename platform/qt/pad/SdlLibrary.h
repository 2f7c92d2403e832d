// SDL2, opened at run time: the few calls of its game controller subsystem
// that the controller thread makes. The program starts and runs the same
// where SDL is missing; only the controller stays silent.
//
// The library is asked for by its soname, from the program itself, so the
// program's own run path (the game folder's library folder) is searched
// before the system's: a copy carried in the game folder wins.
#pragma once

#include <SDL.h>

namespace qtui {

struct SdlLibrary {
    decltype(&::SDL_SetHint) SetHint = nullptr;
    decltype(&::SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&::SDL_Quit) Quit = nullptr;
    decltype(&::SDL_PollEvent) PollEvent = nullptr;
    decltype(&::SDL_GameControllerOpen) GameControllerOpen = nullptr;
    decltype(&::SDL_GameControllerClose) GameControllerClose = nullptr;
    decltype(&::SDL_GameControllerGetJoystick) GameControllerGetJoystick = nullptr;
    decltype(&::SDL_JoystickInstanceID) JoystickInstanceID = nullptr;
};

// The library `fileName` with every call above, opened once and kept for the
// rest of the process (its own dependencies register exit handlers that
// must not outlive their code); null when it or one of the calls is missing.
const SdlLibrary* OpenSdl(const char* fileName);

// Whether the library `fileName` is loaded in this process already (a
// program or a preload that brought it along): then using it costs nothing.
bool SdlAlreadyLoaded(const char* fileName);

// The soname of SDL2's library, for which the system and a game folder carry it.
inline constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";

}  // namespace qtui
