// A shared library opened at run time. The probe's optional sources (the
// Vulkan loader, Xlib and XRandR, libpci) are reached this way so that a
// machine without one of them still gets a renderer that loads; a missing
// library only means the next source is asked.
#pragma once

#include <cstring>

namespace renderer {

class DynamicLibrary {
public:
    // Opens `fileName` through the system's library search path. The library
    // is closed again by the destructor.
    explicit DynamicLibrary(const char* fileName);
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    bool IsLoaded() const { return m_handle != nullptr; }

    // The function `name` as a pointer of type Fn; null when it is missing.
    template <class Fn>
    Fn Function(const char* name) const
    {
        void* address = Symbol(name);
        Fn function = nullptr;
        static_assert(sizeof function == sizeof address);
        std::memcpy(&function, &address, sizeof function);
        return function;
    }

private:
    void* Symbol(const char* name) const;

    void* m_handle;
};

}  // namespace renderer
