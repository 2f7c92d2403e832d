// An in-process renderer descriptor whose answers a test sets, and which
// records how it was asked.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "libs/renderer/FactsDescriptor.h"

class FakeRenderer : public renderer::FactsDescriptor, public renderer::AdapterFacts {
public:
    // rates[mode][bits32]: what EnumRefreshRates reports, in this order.
    std::array<std::array<std::vector<std::uint32_t>, 2>, 3> rates{};

    FakeRenderer()
    {
        vendorId = 0x10DE;
        deviceId = 0x0322;
        description = "Fake Adapter";
        videoMemoryMiB = 128;
        waterReflections = true;
    }

    int releaseCount = 0;
    int valuesDelivered = 0;  // OnValue calls over all enumerations
    std::vector<std::string> calls;
    // The call (named as `calls` records it) that fails with an exception, as
    // an error inside a renderer library reaches its caller; none when empty.
    std::string failingCall;
    // When set, Release is also recorded there as "Renderer::Release", so a
    // test sees it in order with the other objects' releases.
    std::vector<std::string>* sharedLog = nullptr;

    // Every mode offered at both depths with these rates.
    void OfferAllModes(std::vector<std::uint32_t> modeRates = {60})
    {
        for (auto& mode : rates)
            for (auto& depth : mode)
                depth = modeRates;
    }

    bool Release() override
    {
        ++releaseCount;
        calls.push_back("Release");
        if (sharedLog != nullptr) sharedLog->push_back("Renderer::Release");
        return true;
    }
    std::uint32_t GetVendorId() override
    {
        Called("GetVendorId");
        return FactsDescriptor::GetVendorId();
    }
    std::uint32_t GetDeviceId() override
    {
        Called("GetDeviceId");
        return FactsDescriptor::GetDeviceId();
    }
    bool GetDescription(IStringReceiver* receiver) override
    {
        Called("GetDescription");
        return FactsDescriptor::GetDescription(receiver);
    }
    bool EnumRefreshRates(IValueReceiver* receiver, std::int32_t width, std::int32_t height, bool bits32) override
    {
        Called("EnumRefreshRates");
        CountingReceiver counting(receiver, valuesDelivered);
        return FactsDescriptor::EnumRefreshRates(receiver != nullptr ? &counting : nullptr, width, height, bits32);
    }
    std::uint64_t GetVideoMemory() override
    {
        Called("GetVideoMemory");
        return FactsDescriptor::GetVideoMemory();
    }
    std::uint32_t GetMaxAntialias(bool bits32) override
    {
        Called(bits32 ? "GetMaxAntialias(32)" : "GetMaxAntialias(16)");
        return FactsDescriptor::GetMaxAntialias(bits32);
    }
    std::uint32_t GetMaxAnisotropy() override
    {
        Called("GetMaxAnisotropy");
        return FactsDescriptor::GetMaxAnisotropy();
    }
    bool SupportsWaterReflections() override
    {
        Called("SupportsWaterReflections");
        return FactsDescriptor::SupportsWaterReflections();
    }

private:
    void Called(const char* call)
    {
        calls.push_back(call);
        if (call == failingCall) throw std::runtime_error(std::string(call) + " failed");
    }

    // Passes each value on and counts it.
    class CountingReceiver : public IValueReceiver {
    public:
        CountingReceiver(IValueReceiver* target, int& count) : m_target(target), m_count(count) {}
        bool OnValue(std::uint32_t value) override
        {
            ++m_count;
            return m_target->OnValue(value);
        }

    private:
        IValueReceiver* m_target;
        int& m_count;
    };

    const renderer::AdapterFacts& Facts() override { return *this; }
    std::vector<std::uint32_t> RefreshRates(std::int32_t width, std::int32_t height, bool bits32) override
    {
        const int mode = width == 800 && height == 600     ? 0
                         : width == 1024 && height == 768  ? 1
                         : width == 1280 && height == 1024 ? 2
                                                           : -1;
        return mode < 0 ? std::vector<std::uint32_t>() : rates[mode][bits32 ? 1 : 0];
    }
};
