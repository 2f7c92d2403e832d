// The renderer library's description of the display adapter, and its export.
#pragma once

#include "engine/Callbacks.h"

class IRendererDescriptor : public IObject {
public:
    virtual bool Release() = 0;  // 1
    ENGINE_UNUSED_SLOT(2)
    ENGINE_UNUSED_SLOT(3)
    // 4, 5: the adapter's PCI vendor and device id; 0 when unknown.
    virtual std::uint32_t GetVendorId() = 0;
    virtual std::uint32_t GetDeviceId() = 0;
    // 6: receiver->Assign(the adapter's description).
    virtual bool GetDescription(IStringReceiver* receiver) = 0;
    // 7: hands each refresh rate (Hz, 0 = unknown) of the mode to
    // receiver->OnValue, stopping when it answers true, from within this call
    // only. True exactly when the mode has at least one rate at that depth.
    virtual bool EnumRefreshRates(IValueReceiver* receiver, std::int32_t width, std::int32_t height,
                                  bool bits32) = 0;
    // 8: dedicated video memory in MiB; 0 when unknown.
    virtual std::uint64_t GetVideoMemory() = 0;
    // 9: number N of antialiasing levels at that depth, level 0 (off)
    // included, so at least 1; level n stands for 2^n samples.
    virtual std::uint32_t GetMaxAntialias(bool bits32) = 0;
    // 10: greatest anisotropy value.
    virtual std::uint32_t GetMaxAnisotropy() = 0;
    // 11
    virtual bool SupportsWaterReflections() = 0;
};

// Exported by the renderer library (the file D3D.dll), loaded at run time.
extern "C" IRendererDescriptor* CreateRendererDescriptor();
using CreateRendererDescriptorFn = IRendererDescriptor* (*)();
