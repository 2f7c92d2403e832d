#include "libs/renderer/system/SystemRenderer.h"

namespace renderer {

SystemRenderer::SystemRenderer(ProbeSources sources) : m_probe(std::move(sources)) {}

bool SystemRenderer::Release()
{
    delete this;
    return true;
}

const AdapterFacts& SystemRenderer::Facts()
{
    return m_probe.Adapter();
}

std::vector<std::uint32_t> SystemRenderer::RefreshRates(std::int32_t width, std::int32_t height, bool bits32)
{
    return renderer::RefreshRates(m_probe.Modes(), static_cast<std::uint32_t>(width),
                                  static_cast<std::uint32_t>(height), bits32);
}

}  // namespace renderer
