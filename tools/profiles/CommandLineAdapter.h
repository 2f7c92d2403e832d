// An adapter described on the command line rather than by a renderer
// library: its answers are the ones given, with no screen modes.
#pragma once

#include <string>

#include "engine/RendererDescriptor.h"

class CommandLineAdapter : public IRendererDescriptor {
public:
    std::uint32_t vendorId = 0;
    std::uint32_t deviceId = 0;
    std::string description;
    std::uint64_t videoMemory = 0;
    std::uint32_t maxAntialias16 = 1;
    std::uint32_t maxAntialias32 = 1;
    std::uint32_t maxAnisotropy = 1;
    bool waterReflections = true;

    bool Release() override { return true; }  // lives as long as the tool
    std::uint32_t GetVendorId() override { return vendorId; }
    std::uint32_t GetDeviceId() override { return deviceId; }
    bool GetDescription(IStringReceiver* receiver) override {
        receiver->Assign(description.c_str());
        return true;
    }
    bool EnumRefreshRates(IValueReceiver*, std::int32_t, std::int32_t, bool) override { return false; }
    std::uint64_t GetVideoMemory() override { return videoMemory; }
    std::uint32_t GetMaxAntialias(bool bits32) override { return bits32 ? maxAntialias32 : maxAntialias16; }
    std::uint32_t GetMaxAnisotropy() override { return maxAnisotropy; }
    bool SupportsWaterReflections() override { return waterReflections; }
};
