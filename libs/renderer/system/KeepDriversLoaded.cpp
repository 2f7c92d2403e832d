// Linked into the executables that load Vulkan or OpenGL drivers
// (vulkan-probe and the tests that ask Vulkan or EGL directly). In a build
// with AddressSanitizer the drivers the Vulkan loader and EGL open stay
// loaded until the process exits: a dlclose the Vulkan loader or an EGL
// library (glvnd's libEGL, its vendor libEGL_mesa, which opens Mesa's DRI
// driver) calls does nothing, and neither does ours of libEGL itself, whose
// vendors would go with it. Every other dlclose (ours, of the Vulkan loader
// itself or of a renderer library) closes as before. Elsewhere this file is
// empty.
//
// Why: the leak check runs at exit. A driver the loader opened and closed
// again may still own blocks (Mesa's software driver keeps one it allocates
// once per process); with the driver unmapped, its globals that point at the
// block are no longer scanned, so the block is reported as a leak, and its
// frames have no library name a suppression could match. Kept loaded, the
// driver's own globals still reach what it keeps, and what it really loses
// carries its library's name. Our own libraries are still unloaded, so a
// block only their globals held is still reported when they go.
#include "libs/base/LeakCheck.h"

#if defined(CONFIG_LEAKS_ARE_CHECKED)

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace {

// The file `path` names is the Vulkan loader, or an EGL library.
bool IsDriverLoader(const char* path)
{
    if (path == nullptr) return false;
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    return std::strncmp(name, "libvulkan.so", 12) == 0 || std::strncmp(name, "libEGL", 6) == 0;
}

// Whether the code at `address` belongs to the Vulkan loader or to EGL.
bool InADriverLoader(void* address)
{
    Dl_info info{};
    return dladdr(address, &info) != 0 && IsDriverLoader(info.dli_fname);
}

// Whether `handle` is libEGL's own, or another EGL library's.
bool IsEgl(void* handle)
{
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || map->l_name == nullptr) return false;
    const char* slash = std::strrchr(map->l_name, '/');
    return std::strncmp(slash ? slash + 1 : map->l_name, "libEGL", 6) == 0;
}

}  // namespace

// Defined in the executable, this comes before the C library's (and the
// sanitizer's) in every library's symbol lookup, the Vulkan loader's
// included.
extern "C" int dlclose(void* handle)
{
    if (InADriverLoader(__builtin_return_address(0)) || IsEgl(handle)) return 0;
    static const auto next = [] {
        int (*close)(void*) = nullptr;
        void* address = dlsym(RTLD_NEXT, "dlclose");
        std::memcpy(&close, &address, sizeof close);
        return close;
    }();
    return next(handle);
}

#endif
