// DetectSettings in its two worst cases over a database of some 6,000
// profiles, beside the bare XML parse of the same bytes and the check of the
// database by config-profiles.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include "bench/BenchDatabase.h"
#include "tools/profiles/Check.h"
#include "detect/ProfilesFile.h"
#include "settings/ConfigData.h"
#include "tests/support/FakeModules.h"

namespace {

// A game folder under the temporary directory holding the database, and a
// CConfigData built in it with the real engine and a fake renderer.
struct Game {
    BenchDatabase db = MakeBenchDatabase(PCI_IDS_PATH);
    std::filesystem::path root;
    FakeRenderer renderer;
    std::unique_ptr<CConfigData> config;

    Game()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "detect-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        root = pattern;
        std::filesystem::create_directories(root / "bin" / "linux");
        std::filesystem::create_directories(root / "data");
        std::ofstream(root / "data" / "profiles.xml", std::ios::binary) << db.xml;

        ResetFakeModules(&renderer);
        const auto previous = std::filesystem::current_path();
        std::filesystem::current_path(root / "bin" / "linux");
        // No config.ini: construction runs detection once already.
        config = std::make_unique<CConfigData>();
        std::filesystem::current_path(previous);
    }
    ~Game()
    {
        config.reset();
        std::filesystem::remove_all(root);
    }
};

Game& TheGame()
{
    static Game game;
    return game;
}

void BM_BareParse(benchmark::State& state)
{
    const std::string& xml = TheGame().db.xml;
    for (auto _ : state) {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(xml.data(), xml.size()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
    state.counters["profiles"] = static_cast<double>(TheGame().db.profiles);
}

void BM_DetectMatchedByLastProfile(benchmark::State& state)
{
    Game& game = TheGame();
    game.renderer.vendorId = game.db.lastVendor;
    game.renderer.deviceId = game.db.lastDevice;
    game.renderer.description = "no such adapter";
    for (auto _ : state)
        benchmark::DoNotOptimize(game.config->DetectSettings());
    if (game.config->m_nDODrawDist != 49) state.SkipWithError("the last profile was not applied");
}

void BM_DetectNoMatch(benchmark::State& state)
{
    Game& game = TheGame();
    game.renderer.vendorId = 0xFFFF;
    game.renderer.deviceId = 0xFFFF;
    game.renderer.description = "no such adapter";
    for (auto _ : state)
        benchmark::DoNotOptimize(game.config->DetectSettings());
    if (game.config->m_nDODrawDist != 20) state.SkipWithError("the fallback was not applied");
}

// What `config-profiles check` does with the database: read it, parse it and
// judge every profile (every pattern compiled and probed).
void BM_CheckProfiles(benchmark::State& state)
{
    Game& game = TheGame();
    const std::string path = (game.root / "data" / "profiles.xml").string();
    std::size_t findings = 0;
    for (auto _ : state) {
        std::vector<char> bytes;
        ReadProfilesFile(path.c_str(), bytes);
        findings = CheckProfiles(std::string_view(bytes.data(), bytes.size())).size();
    }
    state.counters["findings"] = static_cast<double>(findings);
}

BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectMatchedByLastProfile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectNoMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckProfiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
