// The renderer descriptor of the installed adapter and the current display.
#pragma once

#include "libs/renderer/system/SystemProbe.h"
#include "libs/renderer/FactsDescriptor.h"

namespace renderer {

class SystemRenderer final : public FactsDescriptor {
public:
    explicit SystemRenderer(ProbeSources sources);

    bool Release() override;

    // Every GPU found and the one described (RendererGpus.h).
    void ListGpus(RendererGpuReceiver onGpu, void* context) { m_probe.ListGpus(onGpu, context); }

private:
    const AdapterFacts& Facts() override;
    std::vector<std::uint32_t> RefreshRates(std::int32_t width, std::int32_t height, bool bits32) override;

    SystemProbe m_probe;
};

}  // namespace renderer
