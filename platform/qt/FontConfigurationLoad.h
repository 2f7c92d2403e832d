// The host's font configuration, loaded on a thread of its own while the
// program starts. Qt loads it (fontconfig's configuration files and font
// caches, several milliseconds) the first time it lays out a text, which is
// after the settings are read and the hardware asked; loaded meanwhile, it
// is ready by then, and a start that waits for the renderer's helper spends
// that wait on it. Fontconfig loads its configuration once per process, so
// Qt's own call then finds it loaded; what it loads is the same either way.
#pragma once

#include <thread>

namespace qtui {

class FontConfigurationLoad {
public:
    FontConfigurationLoad();
    // Waits for the load, if it has not been waited for.
    ~FontConfigurationLoad();
    FontConfigurationLoad(const FontConfigurationLoad&) = delete;
    FontConfigurationLoad& operator=(const FontConfigurationLoad&) = delete;

    // Until the configuration is loaded: before anything of Qt's may ask
    // for it, so that the two never load it side by side.
    void Wait();

private:
    std::thread m_load;
};

}  // namespace qtui
