#include "platform/qt/pad/ControllerThread.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "platform/qt/pad/ControllerSet.h"
#include "platform/qt/pad/SdlLibrary.h"

namespace qtui {

namespace {

// How often SDL is asked: often enough with a controller connected that a
// press is answered at once; rarely without one, only to notice a
// controller plugged in.
constexpr int kConnectedPollMs = 8;
constexpr int kIdlePollMs = 250;
// Where the kernel cannot tell of new devices: how often to look.
constexpr int kUnwatchedLookMs = 1000;
// The thread's niceness: the lowest priority there is.
constexpr int kNice = 19;

}  // namespace

struct ControllerThread::Shared {
    Shared(std::string sdlFileName, Listeners listeners, InputPlaces places)
        : sdlFileName(std::move(sdlFileName)), listeners(std::move(listeners)), places(std::move(places))
    {
    }
    ~Shared()
    {
        if (wake >= 0) {
            close(wake);
        }
    }
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;

    // The listeners, while the owner still listens.
    void Button(win::PadButton button, bool held)
    {
        const std::lock_guard lock(mutex);
        if (!ending) {
            listeners.button(button, held);
        }
    }
    void Connected(int connected)
    {
        const std::lock_guard lock(mutex);
        if (!ending) {
            listeners.controllers(connected);
        }
    }

    // Waits up to `ms` milliseconds (-1: for ever) or until `news` is
    // readable; answers whether the thread is to end.
    bool WaitFor(int ms, int news = -1)
    {
        // Without the owner's word by descriptor, the flag is looked at
        // every kIdlePollMs.
        const int timeout = wake >= 0 ? ms : (ms < 0 ? kIdlePollMs : std::min(ms, kIdlePollMs));
        pollfd fds[] = {{wake, POLLIN, 0}, {news, POLLIN, 0}};
        poll(fds, news >= 0 ? 2 : 1, timeout);
        const std::lock_guard lock(mutex);
        return ending;
    }

    const std::string sdlFileName;
    const Listeners listeners;
    const InputPlaces places;
    const int wake = eventfd(0, EFD_CLOEXEC);  // written when the owner lets go
    std::mutex mutex;
    std::condition_variable ended;
    bool ending = false;    // the owner let go: no listener is called any more
    bool finished = false;  // the thread is done with SDL
};

namespace {

// Waits until a device that a controller can be is there; false when the
// thread is to end first.
bool AwaitControllerDevice(ControllerThread::Shared& shared)
{
    InputDeviceWatch watch(shared.places);
    while (!ControllerDevicePresent(shared.places)) {
        const int news = watch.Descriptor();
        if (shared.WaitFor(news >= 0 ? -1 : kUnwatchedLookMs, news)) {
            return false;
        }
        watch.TakeNews();
    }
    return true;
}

void Run(ControllerThread::Shared& shared)
{
    // Loading SDL and its libraries and scanning the devices is background
    // work: the window's own thread, and every other program, go first. A
    // press still arrives within a few milliseconds.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNice);
    // SDL already in the process costs nothing more; else it waits for a
    // device.
    if (!SdlAlreadyLoaded(shared.sdlFileName.c_str()) && !AwaitControllerDevice(shared)) {
        return;
    }
    const SdlLibrary* sdl = OpenSdl(shared.sdlFileName.c_str());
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
        // What the controllers do reaches the owner while it listens.
        const PadListeners listeners{[&](win::PadButton button, bool held) { shared.Button(button, held); },
                                     [&](int connected) { shared.Connected(connected); }};
        ControllerSet controllers(*sdl, listeners);
        do {
            SDL_Event event;
            while (sdl->PollEvent(&event) == 1) {
                controllers.Handle(event);
            }
        } while (!shared.WaitFor(controllers.Empty() ? kIdlePollMs : kConnectedPollMs));
    }
    // The program is SDL's only user: all of it ends, which also gives back
    // the hints and this thread's own SDL state.
    sdl->Quit();
}

}  // namespace

ControllerThread::ControllerThread(std::string sdlFileName, Listeners listeners, InputPlaces places)
    : m_shared(std::make_shared<Shared>(std::move(sdlFileName), std::move(listeners), std::move(places))),
      m_thread([shared = m_shared] {
          Run(*shared);
          {
              const std::lock_guard lock(shared->mutex);
              shared->finished = true;
          }
          shared->ended.notify_all();
      })
{
}

ControllerThread::~ControllerThread()
{
    Shared& shared = *m_shared;
    std::unique_lock lock(shared.mutex);
    shared.ending = true;
    if (shared.wake >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(shared.wake, &one, sizeof one);
    }
    if (shared.ended.wait_for(lock, kEndBound, [&] { return shared.finished; })) {
        lock.unlock();
        m_thread.join();
    } else {
        lock.unlock();
        m_thread.detach();
    }
}

}  // namespace qtui
