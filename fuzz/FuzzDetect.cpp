// Hardware detection over arbitrary profile databases: each input parsed by
// the real engine and detected from for a fixed fake adapter, as the program
// does with profiles.xml. Afterwards the video settings must be sound:
// untouched when detection answered false or gave up with an error, else
// either the fallback settings or a profile's values within their limits.
#include <cstdint>
#include <exception>
#include <string_view>

#include "detect/DetectSettings.h"
#include "fuzz/FuzzSupport.h"
#include "libs/engine/Factory.h"
#include "tests/support/FakeRenderer.h"
#include "tests/support/VideoValues.h"

namespace {

IEngineFactory* g_factory = nullptr;
FakeRenderer* g_renderer = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_factory = engine::NewFactory();
    g_renderer = new FakeRenderer;
    FakeRenderer& renderer = *g_renderer;
    renderer.vendorId = 0x10DE;
    renderer.deviceId = 0x0322;
    renderer.description = "Fake Adapter 9600 Series";
    renderer.videoMemoryMiB = 128;
    renderer.maxAntialias16 = 2;
    renderer.maxAntialias32 = 4;
    renderer.maxAnisotropy = 8;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FakeRenderer& renderer = *g_renderer;
    g_renderer->calls.clear();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // As the program hands the engine a file's bytes: without a terminator.
    IXmlDocument* document =
        g_factory->ParseXml(size == 0 ? "" : text.data(), static_cast<std::uint32_t>(size), 0);
    if (document == nullptr) return 0;

    VideoValueSet video = kUntouchedVideo;
    bool detected = false;
    try {
        detected = detect::DetectSettings(document, g_renderer, video);
    } catch (const std::exception&) {
        // A search past the expression library's limits leaves detection
        // before anything was written.
        detected = false;
    }
    document->Release();

    if (!detected) {
        FUZZ_CHECK(video == kUntouchedVideo);
        return 0;
    }
    FUZZ_CHECK(video.resolution >= 0 && video.resolution <= 2);
    FUZZ_CHECK(video.refreshRate == 0);
    if (video == kFallbackVideo) return 0;
    // A profile: its values within their limits.
    FUZZ_CHECK(video.textureQuality <= 1);
    FUZZ_CHECK(video.lightmapQuality <= 2);
    FUZZ_CHECK(video.doDrawDist <= 50);
    FUZZ_CHECK(video.texAnisotropy <= renderer.maxAnisotropy);
    // The limit is asked for at the depth of the moment the number is read; a
    // later "16bit" may lower the depth, never the limit back.
    FUZZ_CHECK(video.antialias <= renderer.maxAntialias32);
    if (!video.depth32 && video.antialias > renderer.maxAntialias16) {
        // Only possible when the profile read "Antialiasing" at 32 bits and a
        // "Memory" element then chose 16 bits.
        FUZZ_CHECK(text.find("16bit") != std::string_view::npos);
    }
    return 0;
}
