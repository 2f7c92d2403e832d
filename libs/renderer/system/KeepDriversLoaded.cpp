// Linked into the executables that load Vulkan drivers (vulkan-probe and the
// tests that ask Vulkan directly). In a build with AddressSanitizer the
// drivers the Vulkan loader opens stay loaded until the process exits: a
// dlclose the loader calls does nothing. Every other dlclose (ours, of the
// loader itself or of a renderer library) closes as before. Elsewhere this
// file is empty.
//
// Why: the leak check runs at exit. A driver the loader opened and closed
// again may still own blocks (Mesa's software driver keeps one it allocates
// once per process); with the driver unmapped, its globals that point at the
// block are no longer scanned, so the block is reported as a leak, and its
// frames have no library name a suppression could match. Kept loaded, the
// driver's own globals still reach what it keeps, and what it really loses
// carries its library's name. Our own libraries are still unloaded, so a
// block only their globals held is still reported when they go.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CONFIG_KEEP_DRIVERS_LOADED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define CONFIG_KEEP_DRIVERS_LOADED 1
#endif

#if defined(CONFIG_KEEP_DRIVERS_LOADED)

#include <dlfcn.h>

#include <cstring>

namespace {

// Whether the code at `address` belongs to the Vulkan loader.
bool InTheVulkanLoader(void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return false;
    const char* slash = std::strrchr(info.dli_fname, '/');
    return std::strncmp(slash ? slash + 1 : info.dli_fname, "libvulkan.so", 12) == 0;
}

}  // namespace

// Defined in the executable, this comes before the C library's (and the
// sanitizer's) in every library's symbol lookup, the Vulkan loader's
// included.
extern "C" int dlclose(void* handle)
{
    if (InTheVulkanLoader(__builtin_return_address(0))) return 0;
    static const auto next = [] {
        int (*close)(void*) = nullptr;
        void* address = dlsym(RTLD_NEXT, "dlclose");
        std::memcpy(&close, &address, sizeof close);
        return close;
    }();
    return next(handle);
}

#endif
