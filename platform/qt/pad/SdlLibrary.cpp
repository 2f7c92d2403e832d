#include "platform/qt/pad/SdlLibrary.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "libs/base/DynamicLibrary.h"

namespace qtui {

namespace {

template <class Fn>
bool Resolve(const base::DynamicLibrary& library, const char* name, Fn& function)
{
    function = library.Function<Fn>(name);
    return function != nullptr;
}

std::unique_ptr<SdlLibrary> Load(const char* fileName)
{
    // Kept open for the rest of the process once complete (see OpenSdl).
    auto library = std::make_unique<base::DynamicLibrary>(fileName);
    if (!library->IsLoaded()) {
        return nullptr;
    }
    auto sdl = std::make_unique<SdlLibrary>();
    const base::DynamicLibrary& l = *library;
    const bool complete = Resolve(l, "SDL_SetHint", sdl->SetHint) &&
                          Resolve(l, "SDL_InitSubSystem", sdl->InitSubSystem) &&
                          Resolve(l, "SDL_Quit", sdl->Quit) && Resolve(l, "SDL_PollEvent", sdl->PollEvent) &&
                          Resolve(l, "SDL_GameControllerOpen", sdl->GameControllerOpen) &&
                          Resolve(l, "SDL_GameControllerClose", sdl->GameControllerClose) &&
                          Resolve(l, "SDL_GameControllerGetJoystick", sdl->GameControllerGetJoystick) &&
                          Resolve(l, "SDL_JoystickInstanceID", sdl->JoystickInstanceID);
    if (!complete) {
        return nullptr;
    }
    static_cast<void>(library.release());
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

}  // namespace qtui
