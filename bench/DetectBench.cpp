// Detection over a database of some 6,000 profiles in its two worst cases,
// as the program runs it (the file read, parsed and detected from) and on a
// document parsed once (what each further adapter costs), beside the bare
// XML parse of the same bytes and the check of the database by
// config-profiles.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include "bench/BenchDatabase.h"
#include "detect/DetectSettings.h"
#include "libs/engine/Factory.h"
#include "settings/ProfilesFile.h"
#include "tests/support/FakeRenderer.h"
#include "tools/profiles/check/Check.h"

namespace {

struct ReleaseObject {
    template <typename T>
    void operator()(T* object) const
    {
        object->Release();
    }
};
using DocumentPtr = std::unique_ptr<IXmlDocument, ReleaseObject>;

// The database as a file under the temporary directory, the engine, and an
// adapter that the last profile takes by its ids or that nothing takes.
struct Bench {
    BenchDatabase db = MakeBenchDatabase(PCI_IDS_PATH);
    std::filesystem::path folder;
    std::string path;
    std::unique_ptr<IEngineFactory, ReleaseObject> factory{engine::NewFactory()};
    FakeRenderer renderer;

    Bench()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "detect-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        folder = pattern;
        path = (folder / "profiles.xml").string();
        std::ofstream(path, std::ios::binary) << db.xml;
    }
    ~Bench() { std::filesystem::remove_all(folder); }

    DocumentPtr Parse(const std::vector<char>& bytes)
    {
        return DocumentPtr(factory->ParseXml(bytes.data(), static_cast<std::uint32_t>(bytes.size()), 0));
    }

    void TakenByTheLastProfile()
    {
        renderer.vendorId = db.lastVendor;
        renderer.deviceId = db.lastDevice;
        renderer.description = "no such adapter";
    }
    void TakenByNone()
    {
        renderer.vendorId = 0xFFFF;
        renderer.deviceId = 0xFFFF;
        renderer.description = "no such adapter";
    }
};

Bench& TheBench()
{
    static Bench bench;
    return bench;
}

// What one detection costs the program: the file read whole, parsed, and
// detected from.
VideoValueSet DetectFromFile(Bench& bench)
{
    std::vector<char> bytes;
    ReadProfilesFile(bench.path.c_str(), bytes);
    VideoValueSet video = kDefaultVideo;
    detect::DetectSettings(bench.Parse(bytes).get(), &bench.renderer, video);
    return video;
}

void BM_BareParse(benchmark::State& state)
{
    const std::string& xml = TheBench().db.xml;
    for (auto _ : state) {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(xml.data(), xml.size()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
    state.counters["profiles"] = static_cast<double>(TheBench().db.profiles);
}

void BM_DetectMatchedByLastProfile(benchmark::State& state)
{
    Bench& bench = TheBench();
    bench.TakenByTheLastProfile();
    VideoValueSet video{};
    for (auto _ : state)
        benchmark::DoNotOptimize(video = DetectFromFile(bench));
    if (video.doDrawDist != 49) state.SkipWithError("the last profile was not applied");
}

void BM_DetectNoMatch(benchmark::State& state)
{
    Bench& bench = TheBench();
    bench.TakenByNone();
    VideoValueSet video{};
    for (auto _ : state)
        benchmark::DoNotOptimize(video = DetectFromFile(bench));
    if (video != kFallbackVideo) state.SkipWithError("the fallback was not applied");
}

// One more adapter against a database parsed once: detection alone.
void BM_DetectNoMatchOnParsedDocument(benchmark::State& state)
{
    Bench& bench = TheBench();
    bench.TakenByNone();
    std::vector<char> bytes;
    ReadProfilesFile(bench.path.c_str(), bytes);
    const DocumentPtr document = bench.Parse(bytes);
    VideoValueSet video{};
    for (auto _ : state) {
        video = kDefaultVideo;
        benchmark::DoNotOptimize(detect::DetectSettings(document.get(), &bench.renderer, video));
    }
    if (video != kFallbackVideo) state.SkipWithError("the fallback was not applied");
}

// What `config-profiles check` does with the database: read it, parse it and
// judge every profile (every pattern compiled and probed).
void BM_CheckProfiles(benchmark::State& state)
{
    Bench& bench = TheBench();
    std::size_t findings = 0;
    for (auto _ : state) {
        std::vector<char> bytes;
        ReadProfilesFile(bench.path.c_str(), bytes);
        findings = CheckProfiles(std::string_view(bytes.data(), bytes.size())).size();
    }
    state.counters["findings"] = static_cast<double>(findings);
}

BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectMatchedByLastProfile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectNoMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectNoMatchOnParsedDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckProfiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
