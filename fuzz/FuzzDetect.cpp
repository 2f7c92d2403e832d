// Hardware detection over arbitrary profile databases, through CConfigData as
// the program builds it (the real engine, a fixed fake adapter). Each input is
// written as profiles.xml in a game folder on /dev/shm and detected from.
// Afterwards the record must be sound: untouched when detection answered
// false or gave up with an error, else either the fallback settings or a
// profile's values within their limits; the audio settings never change.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "settings/ConfigData.h"
#include "tests/support/FakeModules.h"
#include "tests/support/FakeRenderer.h"
#include "tests/support/Record.h"

namespace {

// Video values no value set holds, every limit broken, so that a record
// detection left alone is told apart from one it wrote.
constexpr VideoValueSet kUntouched{1, false, 75, true, 9, 99, false, 99, 7, 7, true, false, true, true};
constexpr AudioValueSet kAudio{false, false, 0.25f, 0.5f, 0.75f, 0.125f};

struct Fixture {
    FakeRenderer renderer;
    std::unique_ptr<CConfigData> config;
    std::filesystem::path profiles;

    Fixture()
    {
        renderer.vendorId = 0x10DE;
        renderer.deviceId = 0x0322;
        renderer.description = "Fake Adapter 9600 Series";
        renderer.videoMemoryMiB = 128;
        renderer.maxAntialias16 = 2;
        renderer.maxAntialias32 = 4;
        renderer.maxAnisotropy = 8;
        renderer.OfferAllModes();

        const std::filesystem::path game =
            std::filesystem::path("/dev/shm") / ("config-fuzz-detect-" + std::to_string(getpid()));
        std::filesystem::create_directories(game / "bin/linux");
        std::filesystem::create_directories(game / "data");
        std::filesystem::current_path(game / "bin/linux");
        profiles = game / "data/profiles.xml";

        ResetFakeModules(&renderer);
        config = std::make_unique<CConfigData>();
        FUZZ_CHECK(std::string(config->m_szProfilesPath) == profiles.string());
    }
};

Fixture* g_fixture = nullptr;

void RemoveGameFolder()
{
    if (g_fixture == nullptr) return;
    std::error_code ignored;
    std::filesystem::remove_all(g_fixture->profiles.parent_path().parent_path(), ignored);
}

void WriteProfiles(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    FUZZ_CHECK(fd >= 0);
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        FUZZ_CHECK(written > 0);
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_fixture = new Fixture;
    std::atexit(RemoveGameFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fixture& f = *g_fixture;
    CConfigData& config = *f.config;
    WriteProfiles(f.profiles, data, size);
    config.SetVideo(kUntouched);
    config.SetAudio(kAudio);
    f.renderer.calls.clear();

    bool detected = false;
    try {
        detected = config.DetectSettings();
    } catch (const std::exception&) {
        // A search past the expression library's limits leaves detection
        // before anything was written.
        detected = false;
    }

    const VideoValueSet video = VideoOf(config);
    FUZZ_CHECK(!config.m_bAudioEnabled && !config.m_bHighSampleRate && config.m_fMasterVolume == 0.25f &&
               config.m_fMusicVolume == 0.5f && config.m_fVoiceVolume == 0.75f &&
               config.m_fSoundsVolume == 0.125f);
    if (!detected) {
        FUZZ_CHECK(video == kUntouched);
        return 0;
    }
    FUZZ_CHECK(video.resolution >= 0 && video.resolution <= 2);
    FUZZ_CHECK(video.refreshRate == 0);
    if (video == kFallbackVideo) return 0;
    // A profile: its values within their limits.
    FUZZ_CHECK(video.textureQuality <= 1);
    FUZZ_CHECK(video.lightmapQuality <= 2);
    FUZZ_CHECK(video.doDrawDist <= 50);
    FUZZ_CHECK(video.texAnisotropy <= f.renderer.maxAnisotropy);
    // The limit is asked for at the depth of the moment the number is read; a
    // later "16bit" may lower the depth, never the limit back.
    FUZZ_CHECK(video.antialias <= f.renderer.maxAntialias32);
    if (!video.depth32 && video.antialias > f.renderer.maxAntialias16) {
        // Only possible when the profile read "Antialiasing" at 32 bits and a
        // "Memory" element then chose 16 bits.
        FUZZ_CHECK(std::string_view(reinterpret_cast<const char*>(data), size).find("16bit") !=
                   std::string_view::npos);
    }
    return 0;
}
