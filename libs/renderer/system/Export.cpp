// The symbols the renderer library exports: the descriptor the program
// asks, the start of what it will ask, and the listing of GPUs the profile
// tool shows the maintainer.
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

// Not part of the descriptor's interface: a program may call it first
// thing, before its window system starts, so that the Vulkan helper a start
// needs (the cache holding no answer for this machine) works meanwhile. The
// descriptor created later takes what it started.
extern "C" __attribute__((visibility("default"))) void PrepareRendererDescriptor()
{
    try {
        renderer::SystemProbe::Prepare(renderer::ProbeSources::FromEnvironment());
    } catch (...) {
        // The descriptor then asks on its own, as without this call.
    }
}

extern "C" __attribute__((visibility("default"))) void DescribeRendererGpus(IRendererDescriptor* renderer,
                                                                            RendererGpuReceiver onGpu,
                                                                            void* context)
{
    if (auto* system = dynamic_cast<renderer::SystemRenderer*>(renderer); system && onGpu) try {
            system->ListGpus(onGpu, context);
        } catch (...) {
        }
}
