// The game controllers open and what each of them holds, as SDL's game
// controller events tell it; every one connected drives the same pad
// buttons, and a button counts as held while any controller holds it, by
// its button or, for the four directions, by its left stick. A controller
// that goes lets go of what it held.
#pragma once

#include <SDL.h>

#include <bitset>
#include <map>

#include "platform/qt/pad/PadListeners.h"
#include "platform/qt/pad/SdlLibrary.h"

namespace qtui {

class ControllerSet {
public:
    ControllerSet(const SdlLibrary& sdl, const PadListeners& listeners) : m_sdl(sdl), m_listeners(listeners) {}
    // Closes the controllers still open.
    ~ControllerSet();
    ControllerSet(const ControllerSet&) = delete;
    ControllerSet& operator=(const ControllerSet&) = delete;

    bool Empty() const { return m_open.empty(); }

    // A controller added or removed, a button, an axis; other events pass.
    void Handle(const SDL_Event& event);

private:
    // How many pad buttons there are: RightShoulder is the last.
    static constexpr std::size_t kPadButtons = static_cast<std::size_t>(win::PadButton::RightShoulder) + 1;
    using Held = std::bitset<kPadButtons>;

    struct Controller {
        SDL_GameController* handle = nullptr;
        Held buttons;    // by its buttons and directional pad
        int stickX = 0;  // StickStep of each axis of the left stick
        int stickY = 0;
    };

    void Add(int device);
    void Remove(SDL_JoystickID id);
    void Button(const SDL_ControllerButtonEvent& event);
    void Axis(const SDL_ControllerAxisEvent& event);
    static Held StickHeld(const Controller& controller);
    void Publish();

    const SdlLibrary& m_sdl;
    const PadListeners& m_listeners;
    std::map<SDL_JoystickID, Controller> m_open;
    Held m_published;
};

}  // namespace qtui
