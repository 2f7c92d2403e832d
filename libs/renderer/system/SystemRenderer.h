// The renderer descriptor of the installed adapter and the current display.
#pragma once

#include "SystemProbe.h"
#include "engine/RendererDescriptor.h"

namespace renderer {

class SystemRenderer final : public IRendererDescriptor {
public:
    explicit SystemRenderer(ProbeSources sources);

    bool Release() override;
    std::uint32_t GetVendorId() override;
    std::uint32_t GetDeviceId() override;
    bool GetDescription(IStringReceiver* receiver) override;
    bool EnumRefreshRates(IValueReceiver* receiver, std::int32_t width, std::int32_t height,
                          bool bits32) override;
    std::uint64_t GetVideoMemory() override;
    std::uint32_t GetMaxAntialias(bool bits32) override;
    std::uint32_t GetMaxAnisotropy() override;
    bool SupportsWaterReflections() override;

private:
    SystemProbe m_probe;
};

}  // namespace renderer
