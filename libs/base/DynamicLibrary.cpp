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

void* DynamicLibrary::Symbol(const char* name) const
{
    return m_handle ? dlsym(m_handle, name) : nullptr;
}

}  // namespace base
