// The game controllers, read on a thread of their own with SDL's game
// controller subsystem only (no video, no audio, and so nothing of SDL's
// near the X display or the sound server). Controllers come and go while the
// program runs (ControllerSet.h).
//
// SDL is opened, and its subsystem started, on this thread, so neither the
// library's loading nor the device scan is on the way to the first window;
// and only once a device that a controller can be is there
// (InputDevices.h), so without one SDL is never loaded. Where SDL is missing
// or cannot start, the thread ends and the listeners hear nothing.
//
// Whatever SDL does with a device (a node or a mapping file that never
// answers), the owner waits for the thread's end only briefly: a thread
// still inside SDL then is left to end with the process, and from then on
// no listener is called.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/qt/pad/InputDevices.h"
#include "platform/qt/pad/PadListeners.h"

namespace qtui {

class ControllerThread {
public:
    // Called on the controller thread.
    using Listeners = PadListeners;

    // How long the owner waits for the thread's end.
    static constexpr std::chrono::milliseconds kEndBound{250};

    // Starts reading the controllers through the SDL library `sdlFileName`,
    // once `places` show a device that a controller can be.
    ControllerThread(std::string sdlFileName, Listeners listeners,
                     InputPlaces places = InputPlaces::OfThisMachine());
    // Closes the controllers and SDL's subsystem and waits for the thread,
    // within kEndBound.
    ~ControllerThread();
    ControllerThread(const ControllerThread&) = delete;
    ControllerThread& operator=(const ControllerThread&) = delete;

    // What the thread and its owner share; it lives as long as either.
    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};

}  // namespace qtui
