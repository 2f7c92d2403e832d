// libvirtual_pad.so: a game controller for a start-up run, preloaded into the
// program. These machines have no controller and no uinput to fake one for
// another process, so the controller is SDL's virtual joystick, attached in
// the program's own process the moment the program opens SDL: when the
// program starts SDL's game controller subsystem, a pad is already there.
// With VIRTUAL_PAD=no-sdl the program finds no SDL instead, as on a machine
// without it.
//
// Usage: [VIRTUAL_PAD=no-sdl] LD_PRELOAD=libvirtual_pad.so ./Config
#include <SDL.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

#include "tests/support/VirtualPad.h"

namespace {

template <class Fn>
Fn Function(void* library, const char* name)
{
    void* address = dlsym(library, name);
    Fn function = nullptr;
    std::memcpy(&function, &address, sizeof function);
    return function;
}

void AttachPad(void* sdl)
{
    auto setHint = Function<decltype(&SDL_SetHint)>(sdl, "SDL_SetHint");
    auto init = Function<decltype(&SDL_InitSubSystem)>(sdl, "SDL_InitSubSystem");
    auto attach = Function<decltype(&SDL_JoystickAttachVirtualEx)>(sdl, "SDL_JoystickAttachVirtualEx");
    if (!setHint || !init || !attach) {
        return;
    }
    setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (init(SDL_INIT_JOYSTICK) != 0) {
        return;
    }
    const SDL_VirtualJoystickDesc pad = VirtualPadDescription("Start-up bench pad");
    attach(&pad);
}

}  // namespace

// The program's dlopen, passed on; SDL gets its pad on the way back.
extern "C" void* dlopen(const char* fileName, int flags)
{
    static const auto next = Function<void* (*)(const char*, int)>(RTLD_NEXT, "dlopen");
    static const bool noSdl = std::getenv("VIRTUAL_PAD") && std::strcmp(std::getenv("VIRTUAL_PAD"), "no-sdl") == 0;
    const bool sdl = fileName && std::strstr(fileName, "libSDL2-2.0.so") != nullptr;
    if (sdl && noSdl) {
        return nullptr;
    }
    void* library = next(fileName, flags);
    static bool attached = false;
    if (library && sdl && !attached) {
        attached = true;
        AttachPad(library);
    }
    return library;
}
