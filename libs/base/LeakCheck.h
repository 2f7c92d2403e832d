// Whether this build checks for leaks (the address sanitizer's leak checker,
// which runs at exit), and a check made at once.
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CONFIG_LEAKS_ARE_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define CONFIG_LEAKS_ARE_CHECKED 1
#endif

#if defined(CONFIG_LEAKS_ARE_CHECKED)
#include <sanitizer/lsan_interface.h>
#endif

namespace base {

// Whether blocks are lost by now (reported as the check at exit reports
// them); false in a build that does not check. The check at exit still runs.
inline bool LeaksFoundNow()
{
#if defined(CONFIG_LEAKS_ARE_CHECKED)
    return __lsan_do_recoverable_leak_check() != 0;
#else
    return false;
#endif
}

}  // namespace base
