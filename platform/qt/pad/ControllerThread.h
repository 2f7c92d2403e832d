// The game controllers, read on a thread of their own with SDL's game
// controller subsystem only (no video, no audio, and so nothing of SDL's
// near the X display or the sound server). Controllers come and go while the
// program runs; every one connected drives the same pad buttons, and a
// button counts as held while any controller holds it, by its button or,
// for the four directions, by its left stick.
//
// SDL is opened, and its subsystem started, on this thread, so neither the
// library's loading nor the device scan is on the way to the first window.
// Where SDL is missing or cannot start, the thread ends at once and the
// listeners hear nothing.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/win/PadKeys.h"

namespace qtui {

class ControllerThread {
public:
    // Called on the controller thread: a pad button became held (true) or
    // was let go (false); the number of controllers connected changed.
    struct Listeners {
        std::function<void(win::PadButton button, bool held)> button;
        std::function<void(int connected)> controllers;
    };

    // Starts reading the controllers through the SDL library `sdlFileName`.
    ControllerThread(std::string sdlFileName, Listeners listeners);
    // Closes the controllers and SDL's subsystem and waits for the thread.
    ~ControllerThread();
    ControllerThread(const ControllerThread&) = delete;
    ControllerThread& operator=(const ControllerThread&) = delete;

private:
    void Run();
    // Waits up to `ms` milliseconds; answers whether the thread is to end.
    bool WaitFor(int ms);

    const std::string m_sdlFileName;
    const Listeners m_listeners;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_ending = false;
    std::thread m_thread;
};

}  // namespace qtui
