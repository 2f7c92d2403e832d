#include "platform/qt/pad/ControllerThread.h"

#include <sys/resource.h>
#include <unistd.h>

#include <bitset>
#include <chrono>
#include <map>
#include <optional>

#include "platform/qt/pad/PadButtons.h"
#include "platform/qt/pad/SdlLibrary.h"

namespace qtui {

namespace {

// How often SDL is asked: often enough with a controller connected that a
// press is answered at once; rarely without one, only to notice a
// controller plugged in.
constexpr int kConnectedPollMs = 8;
constexpr int kIdlePollMs = 250;
// The thread's niceness: the lowest priority there is.
constexpr int kNice = 19;

// How many pad buttons there are: RightShoulder is the last.
constexpr std::size_t kPadButtons = static_cast<std::size_t>(win::PadButton::RightShoulder) + 1;
using Held = std::bitset<kPadButtons>;

std::size_t Bit(win::PadButton button)
{
    return static_cast<std::size_t>(button);
}

// The controllers open and what each of them holds.
class Controllers {
public:
    Controllers(const SdlLibrary& sdl, const ControllerThread::Listeners& listeners)
        : m_sdl(sdl), m_listeners(listeners)
    {
    }
    ~Controllers()
    {
        for (auto& [id, controller] : m_open) {
            m_sdl.GameControllerClose(controller.handle);
        }
    }
    Controllers(const Controllers&) = delete;
    Controllers& operator=(const Controllers&) = delete;

    bool Empty() const { return m_open.empty(); }

    void Handle(const SDL_Event& event)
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

private:
    struct Controller {
        SDL_GameController* handle = nullptr;
        Held buttons;    // by its buttons and directional pad
        int stickX = 0;  // StickStep of each axis of the left stick
        int stickY = 0;
    };

    // `device` is a device index.
    void Add(int device)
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
    void Remove(SDL_JoystickID id)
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

    void Button(const SDL_ControllerButtonEvent& event)
    {
        auto found = m_open.find(event.which);
        const std::optional<win::PadButton> button = PadButtonOf(event.button);
        if (found == m_open.end() || !button) {
            return;
        }
        found->second.buttons.set(Bit(*button), event.state == SDL_PRESSED);
        Publish();
    }

    void Axis(const SDL_ControllerAxisEvent& event)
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

    static Held StickHeld(const Controller& controller)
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
    void Publish()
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

    const SdlLibrary& m_sdl;
    const ControllerThread::Listeners& m_listeners;
    std::map<SDL_JoystickID, Controller> m_open;
    Held m_published;
};

}  // namespace

ControllerThread::ControllerThread(std::string sdlFileName, Listeners listeners)
    : m_sdlFileName(std::move(sdlFileName)), m_listeners(std::move(listeners)), m_thread([this] { Run(); })
{
}

ControllerThread::~ControllerThread()
{
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

bool ControllerThread::WaitFor(int ms)
{
    std::unique_lock lock(m_mutex);
    return m_wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_ending; });
}

void ControllerThread::Run()
{
    // Loading SDL and its libraries and scanning the devices is background
    // work: the window's own thread, and every other program, go first. A
    // press still arrives within a few milliseconds.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNice);
    const SdlLibrary* sdl = OpenSdl(m_sdlFileName.c_str());
    if (!sdl) {
        return;
    }
    // SDL is a guest here: Ctrl+C and the window system's close stay the
    // program's. The buttons keep their places: A is the lower face button
    // on every pad, also on one whose buttons are labelled the other way.
    sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl->SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    if (sdl->InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        return;
    }
    {
        Controllers controllers(*sdl, m_listeners);
        do {
            SDL_Event event;
            while (sdl->PollEvent(&event) == 1) {
                controllers.Handle(event);
            }
        } while (!WaitFor(controllers.Empty() ? kIdlePollMs : kConnectedPollMs));
    }
    // The program is SDL's only user: all of it ends, which also gives back
    // the hints and this thread's own SDL state.
    sdl->Quit();
}

}  // namespace qtui
