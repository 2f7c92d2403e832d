// A Vulkan driver library that misbehaves the moment the loader opens it,
// the way a broken driver install does: built once per way of misbehaving.
// None of them offers the driver entry points, so a loader that gets past
// the opening passes them over.
#include <signal.h>
#include <unistd.h>

namespace {

__attribute__((constructor)) void OnLoad()
{
#if defined(FAKE_DRIVER_CRASHES)
    raise(SIGSEGV);
#elif defined(FAKE_DRIVER_HANGS)
    for (;;)
        pause();
#elif defined(FAKE_DRIVER_IS_SLOW)
    // Slow, but well within the time the program waits for the answer.
    usleep(1000 * 1000);
#endif
}

}  // namespace
