#include "platform/qt/pad/SdlLibrary.h"

#include <dlfcn.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace qtui {

namespace {

template <class Fn>
bool Resolve(void* handle, const char* name, Fn& function)
{
    void* address = dlsym(handle, name);
    static_assert(sizeof function == sizeof address);
    std::memcpy(&function, &address, sizeof function);
    return function != nullptr;
}

std::unique_ptr<SdlLibrary> Load(const char* fileName)
{
    void* handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        return nullptr;
    }
    auto sdl = std::make_unique<SdlLibrary>();
    const bool complete =
        Resolve(handle, "SDL_SetHint", sdl->SetHint) && Resolve(handle, "SDL_InitSubSystem", sdl->InitSubSystem) &&
        Resolve(handle, "SDL_Quit", sdl->Quit) && Resolve(handle, "SDL_PollEvent", sdl->PollEvent) &&
        Resolve(handle, "SDL_GameControllerOpen", sdl->GameControllerOpen) &&
        Resolve(handle, "SDL_GameControllerClose", sdl->GameControllerClose) &&
        Resolve(handle, "SDL_GameControllerGetJoystick", sdl->GameControllerGetJoystick) &&
        Resolve(handle, "SDL_JoystickInstanceID", sdl->JoystickInstanceID);
    if (!complete) {
        dlclose(handle);
        return nullptr;
    }
    return sdl;
}

}  // namespace

const SdlLibrary* OpenSdl(const char* fileName)
{
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<SdlLibrary>> opened;
    const std::lock_guard lock(mutex);
    auto [entry, added] = opened.try_emplace(fileName);
    if (added) {
        entry->second = Load(fileName);
    }
    return entry->second.get();
}

bool SdlAlreadyLoaded(const char* fileName)
{
    void* handle = dlopen(fileName, RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
    if (!handle) {
        return false;
    }
    dlclose(handle);  // only the count this look added
    return true;
}

}  // namespace qtui
