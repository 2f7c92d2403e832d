// An in-process renderer descriptor whose answers a test sets, and which
// records how it was asked.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/RendererDescriptor.h"

class FakeRenderer : public IRendererDescriptor {
public:
    std::uint32_t vendorId = 0x10DE;
    std::uint32_t deviceId = 0x0322;
    std::string description = "Fake Adapter";
    std::uint64_t videoMemory = 128;
    // rates[mode][bits32]: what EnumRefreshRates reports, in this order.
    std::array<std::array<std::vector<std::uint32_t>, 2>, 3> rates{};
    std::uint32_t maxAntialias[2] = {1, 1};  // [bits32]
    std::uint32_t maxAnisotropy = 1;
    bool waterReflections = true;

    int releaseCount = 0;
    int valuesDelivered = 0;  // OnValue calls over all enumerations
    std::vector<std::string> calls;
    // When set, Release is also recorded there as "Renderer::Release", so a
    // test sees it in order with the other objects' releases.
    std::vector<std::string>* sharedLog = nullptr;

    // Every mode offered at both depths with these rates.
    void OfferAllModes(std::vector<std::uint32_t> modeRates = {60}) {
        for (auto& mode : rates)
            for (auto& depth : mode) depth = modeRates;
    }

    bool Release() override {
        ++releaseCount;
        calls.push_back("Release");
        if (sharedLog != nullptr) sharedLog->push_back("Renderer::Release");
        return true;
    }
    std::uint32_t GetVendorId() override {
        calls.push_back("GetVendorId");
        return vendorId;
    }
    std::uint32_t GetDeviceId() override {
        calls.push_back("GetDeviceId");
        return deviceId;
    }
    bool GetDescription(IStringReceiver* receiver) override {
        calls.push_back("GetDescription");
        receiver->Assign(description.c_str());
        return true;
    }
    bool EnumRefreshRates(IValueReceiver* receiver, std::int32_t width, std::int32_t height,
                          bool bits32) override {
        calls.push_back("EnumRefreshRates");
        int mode = width == 800 && height == 600    ? 0
                   : width == 1024 && height == 768 ? 1
                   : width == 1280 && height == 1024 ? 2
                                                      : -1;
        if (mode < 0) return false;
        const auto& list = rates[mode][bits32 ? 1 : 0];
        for (std::uint32_t rate : list) {
            ++valuesDelivered;
            if (receiver->OnValue(rate)) break;
        }
        return !list.empty();
    }
    std::uint64_t GetVideoMemory() override {
        calls.push_back("GetVideoMemory");
        return videoMemory;
    }
    std::uint32_t GetMaxAntialias(bool bits32) override {
        calls.push_back(bits32 ? "GetMaxAntialias(32)" : "GetMaxAntialias(16)");
        return maxAntialias[bits32 ? 1 : 0];
    }
    std::uint32_t GetMaxAnisotropy() override {
        calls.push_back("GetMaxAnisotropy");
        return maxAnisotropy;
    }
    bool SupportsWaterReflections() override {
        calls.push_back("SupportsWaterReflections");
        return waterReflections;
    }
};
