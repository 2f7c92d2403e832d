// A D3D.dll whose CreateRendererDescriptor makes no descriptor.
#include "engine/RendererDescriptor.h"

extern "C" __attribute__((visibility("default"))) IRendererDescriptor* CreateRendererDescriptor()
{
    return nullptr;
}
