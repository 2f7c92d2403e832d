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
    base::DynamicLibrary library(fileName);
    if (!library.IsLoaded()) {
        return nullptr;
    }
    auto sdl = std::make_unique<SdlLibrary>();
    const bool complete = Resolve(library, "SDL_SetHint", sdl->SetHint) &&
                          Resolve(library, "SDL_InitSubSystem", sdl->InitSubSystem) &&
                          Resolve(library, "SDL_Quit", sdl->Quit) &&
                          Resolve(library, "SDL_PollEvent", sdl->PollEvent) &&
                          Resolve(library, "SDL_GameControllerOpen", sdl->GameControllerOpen) &&
                          Resolve(library, "SDL_GameControllerClose", sdl->GameControllerClose) &&
                          Resolve(library, "SDL_GameControllerGetJoystick", sdl->GameControllerGetJoystick) &&
                          Resolve(library, "SDL_JoystickInstanceID", sdl->JoystickInstanceID);
    if (!complete) {
        return nullptr;
    }
    // Kept open for the rest of the process (see OpenSdl).
    library.KeepOpen();
    return sdl;
}

}  // namespace

const SdlLibrary* OpenSdl(const char* fileName)
{
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<SdlLibrary>> opened;
    const std::lock_guard lock(mutex);
    // A failed load leaves its null entry behind, so the same name is not tried again. The lock
    // spans the load, so a concurrent caller waits for the finished result.
    auto [entry, added] = opened.try_emplace(fileName);
    if (added) {
        entry->second = Load(fileName);
    }
    return entry->second.get();
}

bool SdlAlreadyLoaded(const char* fileName)
{
    return base::DynamicLibrary::IsAlreadyLoaded(fileName);
}

}  // namespace qtui
