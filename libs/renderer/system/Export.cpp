// The one symbol the renderer library exports.
#include <new>

#include "SystemRenderer.h"

extern "C" __attribute__((visibility("default"))) IRendererDescriptor* CreateRendererDescriptor() {
    // Nothing is probed yet; the sources are asked when the program first asks.
    try {
        return new renderer::SystemRenderer(renderer::ProbeSources::FromEnvironment());
    } catch (...) {
        return nullptr;
    }
}
