// What the system renderer costs the program: creating the descriptor and
// answering every question once (the Vulkan helper run each time, or its
// answer read from a warm cache), against a descriptor with fixed answers
// (what the scripted renderer amounts to), and each source on its own.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <filesystem>
#include <string>

#include "libs/renderer/system/gpus/PciIds.h"
#include "libs/renderer/system/gpus/SysfsAdapters.h"
#include "libs/renderer/system/SystemRenderer.h"
#include "libs/renderer/system/vulkan/VulkanDevices.h"
#include "libs/renderer/system/vulkan/VulkanFingerprint.h"
#include "libs/renderer/system/modes/XrandrModes.h"
#include "engine/ResolutionTable.h"

namespace {

class Sink : public IStringReceiver, public IValueReceiver {
public:
    void Assign(const char* text) override { benchmark::DoNotOptimize(text); }
    bool OnValue(std::uint32_t value) override
    {
        benchmark::DoNotOptimize(value);
        return false;
    }
};

// A descriptor whose answers are fixed, created and asked the same way.
class FixedRenderer final : public IRendererDescriptor {
public:
    bool Release() override
    {
        delete this;
        return true;
    }
    std::uint32_t GetVendorId() override { return 0x10DE; }
    std::uint32_t GetDeviceId() override { return 0x2504; }
    bool GetDescription(IStringReceiver* receiver) override
    {
        receiver->Assign(m_description.c_str());
        return true;
    }
    bool EnumRefreshRates(IValueReceiver* receiver, std::int32_t, std::int32_t, bool) override
    {
        for (std::uint32_t rate : {60u, 75u})
            if (receiver->OnValue(rate)) break;
        return true;
    }
    std::uint64_t GetVideoMemory() override { return 12288; }
    std::uint32_t GetMaxAntialias(bool) override { return 4; }
    std::uint32_t GetMaxAnisotropy() override { return 16; }
    bool SupportsWaterReflections() override { return true; }

private:
    std::string m_description = "Fake Adapter";
};

// Every question the program asks of a descriptor at start-up, once.
void AskEverything(IRendererDescriptor& renderer)
{
    Sink sink;
    benchmark::DoNotOptimize(renderer.GetVendorId());
    benchmark::DoNotOptimize(renderer.GetDeviceId());
    renderer.GetDescription(&sink);
    benchmark::DoNotOptimize(renderer.GetVideoMemory());
    for (const Resolution& mode : ResolutionTable)
        for (bool bits32 : {false, true})
            benchmark::DoNotOptimize(renderer.EnumRefreshRates(&sink, mode.width, mode.height, bits32));
    benchmark::DoNotOptimize(renderer.GetMaxAntialias(false));
    benchmark::DoNotOptimize(renderer.GetMaxAntialias(true));
    benchmark::DoNotOptimize(renderer.GetMaxAnisotropy());
    benchmark::DoNotOptimize(renderer.SupportsWaterReflections());
}

// The installed renderer's sources with the built helper, and a cache of
// this run's own (none: the helper runs every time).
renderer::ProbeSources Sources(bool cache)
{
    renderer::ProbeSources sources = renderer::ProbeSources::FromEnvironment();
    sources.vulkanHelper = VULKAN_PROBE;
    sources.vulkanCacheFile.clear();
    if (cache)
        sources.vulkanCacheFile = std::filesystem::temp_directory_path() /
                                  ("renderer_bench-" + std::to_string(getpid())) / "vulkan-devices";
    return sources;
}

void BM_SystemRenderer_CreateAndAskAll(benchmark::State& state)
{
    for (auto _ : state) {
        IRendererDescriptor* renderer = new renderer::SystemRenderer(Sources(false));
        AskEverything(*renderer);
        renderer->Release();
    }
}
BENCHMARK(BM_SystemRenderer_CreateAndAskAll)->Unit(benchmark::kMillisecond);

void BM_SystemRenderer_CreateAndAskAll_WarmCache(benchmark::State& state)
{
    const renderer::ProbeSources sources = Sources(true);
    AskEverything(*std::make_unique<renderer::SystemRenderer>(sources));  // fills the cache
    for (auto _ : state) {
        IRendererDescriptor* renderer = new renderer::SystemRenderer(sources);
        AskEverything(*renderer);
        renderer->Release();
    }
    std::filesystem::remove_all(sources.vulkanCacheFile.parent_path());
}
BENCHMARK(BM_SystemRenderer_CreateAndAskAll_WarmCache)->Unit(benchmark::kMillisecond);

void BM_SystemRenderer_AskAllAgain(benchmark::State& state)
{
    renderer::SystemRenderer renderer(Sources(false));
    AskEverything(renderer);
    for (auto _ : state)
        AskEverything(renderer);
}
BENCHMARK(BM_SystemRenderer_AskAllAgain)->Unit(benchmark::kMicrosecond);

void BM_FixedRenderer_CreateAndAskAll(benchmark::State& state)
{
    for (auto _ : state) {
        IRendererDescriptor* renderer = new FixedRenderer;
        AskEverything(*renderer);
        renderer->Release();
    }
}
BENCHMARK(BM_FixedRenderer_CreateAndAskAll)->Unit(benchmark::kMicrosecond);

void BM_Source_Sysfs(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer::FindDisplayAdapter("/sys"));
}
BENCHMARK(BM_Source_Sysfs)->Unit(benchmark::kMicrosecond);

void BM_Source_Vulkan(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer::QueryVulkanDevices("libvulkan.so.1"));
}
BENCHMARK(BM_Source_Vulkan)->Unit(benchmark::kMillisecond);

void BM_Source_VulkanFingerprint(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer::VulkanFingerprint(renderer::FingerprintSources::OfThisMachine("/sys")));
}
BENCHMARK(BM_Source_VulkanFingerprint)->Unit(benchmark::kMicrosecond);

void BM_Source_Xrandr(benchmark::State& state)
{
    if (!renderer::QueryXrandrModes("")) {
        state.SkipWithError("no X display (DISPLAY unset or unreachable)");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer::QueryXrandrModes(""));
}
BENCHMARK(BM_Source_Xrandr)->Unit(benchmark::kMillisecond);

void BM_Source_PciIds(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer::LookupPciName("/usr/share/misc/pci.ids", 0x10de, 0x2504));
}
BENCHMARK(BM_Source_PciIds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
