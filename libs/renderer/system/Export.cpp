// The symbols the renderer library exports: the descriptor the program
// asks, and the listing of GPUs the profile tool shows the maintainer.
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

extern "C" __attribute__((visibility("default"))) void DescribeRendererGpus(IRendererDescriptor* renderer,
                                                                            RendererGpuReceiver onGpu,
                                                                            void* context)
{
    if (auto* system = dynamic_cast<renderer::SystemRenderer*>(renderer); system && onGpu) try {
            system->ListGpus(onGpu, context);
        } catch (...) {
        }
}
