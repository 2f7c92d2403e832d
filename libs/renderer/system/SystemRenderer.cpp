#include "SystemRenderer.h"

#include <vector>

namespace renderer {

SystemRenderer::SystemRenderer(ProbeSources sources) : m_probe(std::move(sources)) {}

bool SystemRenderer::Release() {
    delete this;
    return true;
}

std::uint32_t SystemRenderer::GetVendorId() { return m_probe.Adapter().vendorId; }

std::uint32_t SystemRenderer::GetDeviceId() { return m_probe.Adapter().deviceId; }

bool SystemRenderer::GetDescription(IStringReceiver* receiver) {
    if (!receiver) return false;
    receiver->Assign(m_probe.Adapter().description.c_str());
    return true;
}

bool SystemRenderer::EnumRefreshRates(IValueReceiver* receiver, std::int32_t width,
                                      std::int32_t height, bool bits32) {
    if (width <= 0 || height <= 0) return false;
    const std::vector<std::uint32_t> rates =
        RefreshRates(m_probe.Modes(), static_cast<std::uint32_t>(width),
                     static_cast<std::uint32_t>(height), bits32);
    if (receiver)
        for (std::uint32_t rate : rates)
            if (receiver->OnValue(rate)) break;
    return !rates.empty();
}

std::uint64_t SystemRenderer::GetVideoMemory() { return m_probe.Adapter().videoMemoryMiB; }

std::uint32_t SystemRenderer::GetMaxAntialias(bool bits32) {
    const AdapterFacts& facts = m_probe.Adapter();
    return bits32 ? facts.maxAntialias32 : facts.maxAntialias16;
}

std::uint32_t SystemRenderer::GetMaxAnisotropy() { return m_probe.Adapter().maxAnisotropy; }

bool SystemRenderer::SupportsWaterReflections() { return m_probe.Adapter().waterReflections; }

}  // namespace renderer
