// A shared library opened at run time: the one loader of the program, its
// renderers and its tools. Optional libraries (the Vulkan loader, Xlib and
// XRandR, SDL) are reached this way so that a machine without one
// still runs; a missing library only means that part is not there.
#pragma once

#include <cstring>
#include <string>

namespace base {

class DynamicLibrary {
public:
    // Opens `fileName` as the system's loader finds it: through its library
    // search path for a bare name, else at that path. The library is closed
    // again by the destructor.
    explicit DynamicLibrary(const char* fileName);
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    bool IsLoaded() const { return m_handle != nullptr; }
    // Whether `fileName` is in the process already, opened by anyone; looks
    // without loading it.
    static bool IsAlreadyLoaded(const char* fileName);
    // The loader's reason when the library could not be opened.
    const std::string& Error() const { return m_error; }

    // Leaves the library open for the rest of the process: the destructor
    // no longer closes it, and no symbol is found through this object after.
    void KeepOpen() { m_handle = nullptr; }

    // The symbol `name`; null when it is missing.
    void* Symbol(const char* name) const;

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
    void* m_handle;
    std::string m_error;
};

}  // namespace base
