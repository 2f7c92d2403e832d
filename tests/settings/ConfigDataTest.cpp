#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "tests/support/GameFolderTest.h"

namespace {

using Calls = std::vector<std::string>;

struct StartupFailure {
    const char* name;
    std::function<void(FakeModuleState&)> arrange;
    const char* message;
    Calls calls;  // everything the construction did, in order
};

void PrintTo(const StartupFailure& failure, std::ostream* os)
{
    *os << failure.name;
}

class StartupFailureTest : public GameFolderTest, public ::testing::WithParamInterface<StartupFailure> {};

// Each failure gives back exactly what was acquired before it, once.
TEST_P(StartupFailureTest, ThrowsItsMessageAndReleasesExactlyWhatItHad)
{
    CountingFactory& factory = Factory();
    GetParam().arrange(FakeModules());
    try {
        CConfigData config;
        FAIL() << "no error";
    } catch (const CConfigData::InitError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
    EXPECT_EQ(FakeModules().calls, GetParam().calls);
    EXPECT_EQ(factory.iniReleaseCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Construction, StartupFailureTest,
    ::testing::Values(StartupFailure{"NoFactory",
                                     [](FakeModuleState& s) { s.factory = nullptr; },
                                     "Error initializing engine factory",
                                     {"CreateFactoryInstance"}},
                      StartupFailure{"NoLibrary",
                                     [](FakeModuleState& s) { s.loadFails = true; },
                                     "Error loading D3D.dll",
                                     {"CreateFactoryInstance", "LoadLibraryA D3D.dll", "Factory::Release"}},
                      StartupFailure{
                          "NoExport",
                          [](FakeModuleState& s) { s.exportMissing = true; },
                          "CRD function not found in D3D.dll",
                          {"CreateFactoryInstance", "LoadLibraryA D3D.dll",
                           "GetProcAddress _CreateRendererDescriptor@0", "FreeLibrary", "Factory::Release"}},
                      StartupFailure{"NoDescriptor",
                                     [](FakeModuleState& s) { s.descriptorNull = true; },
                                     "Error creating renderer descriptor",
                                     {"CreateFactoryInstance", "LoadLibraryA D3D.dll",
                                      "GetProcAddress _CreateRendererDescriptor@0", "CreateRendererDescriptor",
                                      "FreeLibrary", "Factory::Release"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A data path that does not fit the record's 260 characters is refused, never
// cut short: the cut path would name another file.
TEST_F(GameFolderTest, DataPathTooLongIsAStartupFailure)
{
    const fs::path deep = temp / std::string(120, 'g') / std::string(120, 'h') / "bin/linux";
    fs::create_directories(deep);
    fs::current_path(deep);
    try {
        CConfigData config;
        FAIL() << "no error";
    } catch (const CConfigData::InitError& error) {
        EXPECT_STREQ(error.what(), "Path of the data folder is too long");
    }
    EXPECT_EQ(FakeModules().calls,
              (Calls{"CreateFactoryInstance", "LoadLibraryA D3D.dll", "GetProcAddress _CreateRendererDescriptor@0",
                     "CreateRendererDescriptor", "Renderer::Release", "FreeLibrary", "Factory::Release"}));
}

TEST_F(GameFolderTest, DestructorReleasesDescriptorLibraryDocumentFactoryInThatOrder)
{
    Construct().reset();
    const Calls& calls = FakeModules().calls;
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(Calls(calls.end() - 4, calls.end()),
              (Calls{"Renderer::Release", "FreeLibrary", "Ini::Release", "Factory::Release"}));
    EXPECT_EQ(renderer.releaseCount, 1);
    EXPECT_EQ(FakeModules().freeCount, 1);
    EXPECT_EQ(Factory().iniReleaseCount, 1);
    EXPECT_EQ(Factory().releaseCount, 1);
}

TEST_F(GameFolderTest, FirstRunKeepsTheDefaultsAndStartsAnEmptyDocument)
{
    auto config = Construct();
    EXPECT_EQ(RecordOf(*config), kDefaults);
    EXPECT_EQ(Factory().parseIniCount, 0);
    ASSERT_NE(config->m_pIni, nullptr);
    EXPECT_EQ(config->m_pIni->FindSection("Video"), -1);
    EXPECT_EQ(fs::path(config->m_szConfigPath), fs::canonical(temp.path()) / "data/config.ini");
    EXPECT_EQ(fs::path(config->m_szProfilesPath), fs::canonical(temp.path()) / "data/profiles.xml");
}

TEST_F(GameFolderTest, SettingsFileIsReadOverTheDefaults)
{
    WriteConfig("[Video]\nXRes=1280\nYRes=1024\nVSync=1\n[Audio]\nMusicVolume=0.25\n");
    auto config = Construct();
    Record expected = kDefaults;
    expected.video.resolution = 2;
    expected.video.vsync = true;
    expected.audio.musicVolume = 0.25f;
    EXPECT_EQ(RecordOf(*config), expected);
    EXPECT_EQ(Factory().parseIniCount, 1);
}

// Whatever sits under the settings file's name and is no readable settings
// file counts as none: detection runs (a database without profiles gives the
// fallback), the document is a new empty one, and nothing hangs.
TEST_F(GameFolderTest, UnusableSettingsFilesCountAsMissing)
{
    WriteFile(DataFolder() / "profiles.xml", "<Profiles/>");
    const Record detected{kFallbackVideo, kDefaultAudio};
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        int parses;  // whether the bytes reached the document
    };
    const Case cases[] = {
        {"empty", [](const fs::path& p) { WriteFile(p, ""); }, 1},
        {"blank", [](const fs::path& p) { WriteFile(p, "\xEF\xBB\xBF \r\n\t\n"); }, 1},
        {"UTF-16 text",
         [](const fs::path& p) {
             WriteFile(p, {"\xFF\xFE[\0V\0]\0\n\0", 10});
         },
         1},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, 0},
        {"fifo", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, 0},
        {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, 0},
        {"dangling link", [](const fs::path& p) { fs::create_symlink("nowhere.ini", p); }, 0},
        {"oversize",
         [](const fs::path& p) {
             WriteFile(p, "[Video]\nXRes=1024\nYRes=768\n");
             fs::resize_file(p, kMaxDataFileBytes + 1);  // sparse: costs no disk
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(ConfigFile());
        c.make(ConfigFile());
        ResetFakeModules(&renderer);
        auto config = Construct();
        EXPECT_EQ(RecordOf(*config), detected);
        EXPECT_NE(config->m_pIni, nullptr);
        EXPECT_EQ(Factory().parseIniCount, c.parses);
    }
}

// Binary bytes, junk and out-of-range numbers: what can be read is read.
TEST_F(GameFolderTest, HostileSettingsFileLoadsWhatItCan)
{
    std::string text(
        "\x7f"
        "ELF\x02\x01\x01\xff\xfe\x80\n");
    text += "[Video]\nXRes=1024\nYRes=768\nRefreshRate=99999999999\nAntialias=-1\n";
    text += "TexAnisotropy=junk\nDepth32=\x01\xff\nEyeCandy=1\n";
    text += "[Audio]\nMasterVolume=NaN\nMusicVolume=inf\nVoiceVolume=0.5\nEnabled=0\n";
    WriteConfig(text);
    auto config = Construct();
    const Record record = RecordOf(*config);
    EXPECT_EQ(record.video.resolution, 1);
    EXPECT_EQ(record.video.refreshRate, 0);          // out of range: absent
    EXPECT_EQ(record.video.antialias, 4294967295u);  // -1 kept as stored
    EXPECT_EQ(record.video.texAnisotropy, 0u);
    EXPECT_TRUE(record.video.depth32);
    EXPECT_TRUE(record.video.eyeCandy);
    EXPECT_EQ(record.audio.masterVolume, 1.0f);
    EXPECT_EQ(record.audio.musicVolume, 1.0f);
    EXPECT_EQ(record.audio.voiceVolume, 0.5f);
    EXPECT_FALSE(record.audio.enabled);
}

TEST_F(GameFolderTest, RefreshRatesDropZerosAndReplaceTheOldList)
{
    renderer.rates[1][1] = {60, 0, 75};
    renderer.rates[2][0] = {};
    auto config = Construct();
    RateList rates{1, 2, 3};
    config->GetRefreshRates(1, true, rates);
    EXPECT_EQ(rates, (RateList{60, 75}));
    config->GetRefreshRates(2, false, rates);
    EXPECT_TRUE(rates.empty());
}

TEST_F(GameFolderTest, ModeSupportStopsAtTheFirstRate)
{
    renderer.rates[0][1] = {60, 75, 85};
    renderer.rates[2][1] = {};
    auto config = Construct();
    renderer.valuesDelivered = 0;
    EXPECT_TRUE(config->IsModeSupported(0, true));
    EXPECT_EQ(renderer.valuesDelivered, 1);
    EXPECT_FALSE(config->IsModeSupported(2, true));
}

// The data paths are fixed at construction: a later change of the current
// folder does not move the settings file.
TEST_F(GameFolderTest, SaveUsesThePathFixedAtConstruction)
{
    auto config = Construct();
    fs::current_path(temp.path());
    config->SaveConfig();
    EXPECT_TRUE(fs::exists(ConfigFile()));
}

}  // namespace
