#include "libs/base/DynamicLibrary.h"

#include <dlfcn.h>

namespace base {

DynamicLibrary::DynamicLibrary(const char* fileName) : m_handle(dlopen(fileName, RTLD_NOW | RTLD_LOCAL))
{
    if (m_handle == nullptr) {
        const char* why = dlerror();
        m_error = why ? why : "cannot be opened";
    }
}

DynamicLibrary::~DynamicLibrary()
{
    if (m_handle) dlclose(m_handle);
}

bool DynamicLibrary::IsAlreadyLoaded(const char* fileName)
{
    void* handle = dlopen(fileName, RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
    if (!handle) return false;
    dlclose(handle);  // only the count this look added
    return true;
}

void* DynamicLibrary::Symbol(const char* name) const
{
    return m_handle ? dlsym(m_handle, name) : nullptr;
}

}  // namespace base
