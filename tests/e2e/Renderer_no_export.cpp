// A D3D.dll that loads but has no CreateRendererDescriptor.
extern "C" __attribute__((visibility("default"))) int RendererVersion()
{
    return 1;
}
