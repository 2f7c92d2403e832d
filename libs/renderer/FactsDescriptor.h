// A renderer descriptor that answers from an adapter's facts and the refresh
// rates of its modes, which the concrete descriptor supplies. The answers,
// and the walk of a mode's rates up to the receiver's stop, exist here once.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/RendererDescriptor.h"
#include "libs/renderer/AdapterFacts.h"

namespace renderer {

class FactsDescriptor : public IRendererDescriptor {
public:
    std::uint32_t GetVendorId() override { return Facts().vendorId; }
    std::uint32_t GetDeviceId() override { return Facts().deviceId; }
    bool GetDescription(IStringReceiver* receiver) override
    {
        if (receiver == nullptr) {
            return false;
        }
        receiver->Assign(Facts().description.c_str());
        return true;
    }
    // Each rate of the mode in turn until the receiver says stop; true when
    // the mode is offered at all.
    bool EnumRefreshRates(IValueReceiver* receiver, std::int32_t width, std::int32_t height, bool bits32) override
    {
        if (width <= 0 || height <= 0) {
            return false;
        }
        const std::vector<std::uint32_t> rates = RefreshRates(width, height, bits32);
        if (receiver != nullptr) {
            for (std::uint32_t rate : rates) {
                if (receiver->OnValue(rate)) {
                    break;
                }
            }
        }
        return !rates.empty();
    }
    std::uint64_t GetVideoMemory() override { return Facts().videoMemoryMiB; }
    std::uint32_t GetMaxAntialias(bool bits32) override { return Facts().MaxAntialias(bits32); }
    std::uint32_t GetMaxAnisotropy() override { return Facts().maxAnisotropy; }
    bool SupportsWaterReflections() override { return Facts().waterReflections; }

protected:
    ~FactsDescriptor() = default;

    // The adapter's facts; may be gathered on first use.
    virtual const AdapterFacts& Facts() = 0;
    // The refresh rates of the mode `width` x `height` at the depth, in the
    // order reported; empty when the mode is not offered.
    virtual std::vector<std::uint32_t> RefreshRates(std::int32_t width, std::int32_t height, bool bits32) = 0;
};

}  // namespace renderer
