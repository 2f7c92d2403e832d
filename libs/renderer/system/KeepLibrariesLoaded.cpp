// Linked into the processes that load Vulkan drivers (vulkan-probe and the
// tests that ask Vulkan directly). In a build with AddressSanitizer it keeps
// every library that is opened loaded until the process exits: dlclose does
// nothing. Elsewhere this file is empty.
//
// Why: the leak check runs at exit. A driver that the Vulkan loader opened
// and closed again may still own blocks (Mesa's software driver keeps one it
// allocates once per process); with the driver unmapped, its globals that
// point at the block are no longer scanned, so the block is reported as a
// leak, and its frames have no library name any suppression could match.
// Kept loaded, the driver's own globals still reach what it keeps, and what
// it really loses carries its library's name. Blocks our code allocates and
// loses have only our frames on their stacks, so they are reported as before.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CONFIG_KEEP_LIBRARIES_LOADED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define CONFIG_KEEP_LIBRARIES_LOADED 1
#endif

#if defined(CONFIG_KEEP_LIBRARIES_LOADED)

// Defined in the executable, this comes before the C library's (and the
// sanitizer's) in every library's symbol lookup, the Vulkan loader's
// included.
extern "C" int dlclose(void*)
{
    return 0;
}

#endif
