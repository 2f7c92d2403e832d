// The one symbol the renderer library exports.
#include <new>

#include "libs/renderer/system/SystemRenderer.h"

extern "C" __attribute__((visibility("default"))) IRendererDescriptor* CreateRendererDescriptor()
{
    // Vulkan is asked at once, by the helper in a process of its own (or
    // read from the cache); the other sources when the program first asks.
    try {
        return new renderer::SystemRenderer(renderer::ProbeSources::FromEnvironment());
    } catch (...) {
        return nullptr;
    }
}
