#include "platform/qt/FontConfigurationLoad.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace qtui {

// A thread that cannot be started only leaves the load to Qt.
FontConfigurationLoad::FontConfigurationLoad()
{
    try {
        m_load = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
    }
}

FontConfigurationLoad::~FontConfigurationLoad()
{
    Wait();
}

void FontConfigurationLoad::Wait()
{
    if (m_load.joinable()) m_load.join();
}

}  // namespace qtui
