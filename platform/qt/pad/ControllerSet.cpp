#include "platform/qt/pad/ControllerSet.h"

#include <optional>

#include "platform/qt/pad/PadButtons.h"

namespace qtui {

namespace {

std::size_t Bit(win::PadButton button)
{
    return static_cast<std::size_t>(button);
}

}  // namespace

ControllerSet::~ControllerSet()
{
    for (auto& [id, controller] : m_open) {
        m_sdl.GameControllerClose(controller.handle);
    }
}

void ControllerSet::Handle(const SDL_Event& event)
{
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: Add(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: Remove(event.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: Button(event.cbutton); break;
        case SDL_CONTROLLERAXISMOTION: Axis(event.caxis); break;
        default: break;
    }
}

// `device` is a device index.
void ControllerSet::Add(int device)
{
    SDL_GameController* handle = m_sdl.GameControllerOpen(device);
    if (!handle) {
        return;
    }
    const SDL_JoystickID id = m_sdl.JoystickInstanceID(m_sdl.GameControllerGetJoystick(handle));
    if (!m_open.try_emplace(id, Controller{handle, {}, 0, 0}).second) {
        m_sdl.GameControllerClose(handle);  // already open: SDL counts opens
        return;
    }
    m_listeners.controllers(static_cast<int>(m_open.size()));
}

// `id` is an instance id. What it held is let go.
void ControllerSet::Remove(SDL_JoystickID id)
{
    auto found = m_open.find(id);
    if (found == m_open.end()) {
        return;
    }
    m_sdl.GameControllerClose(found->second.handle);
    m_open.erase(found);
    Publish();
    m_listeners.controllers(static_cast<int>(m_open.size()));
}

void ControllerSet::Button(const SDL_ControllerButtonEvent& event)
{
    auto found = m_open.find(event.which);
    const std::optional<win::PadButton> button = PadButtonOf(event.button);
    if (found == m_open.end() || !button) {
        return;
    }
    found->second.buttons.set(Bit(*button), event.state == SDL_PRESSED);
    Publish();
}

void ControllerSet::Axis(const SDL_ControllerAxisEvent& event)
{
    auto found = m_open.find(event.which);
    if (found == m_open.end()) {
        return;
    }
    Controller& controller = found->second;
    if (event.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        controller.stickX = StickStep(event.value, controller.stickX);
    } else if (event.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        controller.stickY = StickStep(event.value, controller.stickY);
    } else {
        return;
    }
    Publish();
}

ControllerSet::Held ControllerSet::StickHeld(const Controller& controller)
{
    Held held;
    held.set(Bit(win::PadButton::Left), controller.stickX < 0);
    held.set(Bit(win::PadButton::Right), controller.stickX > 0);
    held.set(Bit(win::PadButton::Up), controller.stickY < 0);
    held.set(Bit(win::PadButton::Down), controller.stickY > 0);
    return held;
}

// Tells the listener every button whose held state across all
// controllers changed.
void ControllerSet::Publish()
{
    Held now;
    for (const auto& [id, controller] : m_open) {
        now |= controller.buttons | StickHeld(controller);
    }
    for (std::size_t bit = 0; bit < kPadButtons; ++bit) {
        if (now[bit] != m_published[bit]) {
            m_listeners.button(static_cast<win::PadButton>(bit), now[bit]);
        }
    }
    m_published = now;
}

}  // namespace qtui
