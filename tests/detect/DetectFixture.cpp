#include "tests/detect/DetectFixture.h"

#include <fstream>
#include <tuple>

#include "libs/engine/Factory.h"
#include "tests/support/FakeModules.h"

namespace {

// Forwards every read to the real document; Release gives it back and counts.
class CountedDocument : public IXmlDocument {
public:
    CountedDocument(IXmlDocument* real, int& live) : m_real(real), m_live(live) { ++m_live; }
    bool Release() override
    {
        m_real->Release();
        --m_live;
        delete this;
        return true;
    }
    XmlNode GetRoot() override { return m_real->GetRoot(); }
    bool GetAttribute(XmlNode n, const char* name, IStringReceiver* r) override
    {
        return m_real->GetAttribute(n, name, r);
    }
    bool GetInt(XmlNode n, std::int32_t* out, std::int32_t base) override { return m_real->GetInt(n, out, base); }
    bool GetBool(XmlNode n, bool* out) override { return m_real->GetBool(n, out); }
    bool GetText(XmlNode n, IStringReceiver* r) override { return m_real->GetText(n, r); }
    std::uint32_t GetChildCount(XmlNode n) override { return m_real->GetChildCount(n); }
    XmlNode GetChild(XmlNode n, std::uint32_t i) override { return m_real->GetChild(n, i); }
    std::int32_t FindChildIndex(XmlNode n, const char* name, std::int32_t after) override
    {
        return m_real->FindChildIndex(n, name, after);
    }
    XmlNode FindChild(XmlNode n, const char* name) override { return m_real->FindChild(n, name); }

private:
    IXmlDocument* m_real;
    int& m_live;
};

}  // namespace

DocumentCountingFactory::DocumentCountingFactory() : m_real(engine::NewFactory()) {}
DocumentCountingFactory::~DocumentCountingFactory()
{
    m_real->Release();
}
IIniFile* DocumentCountingFactory::ParseIni(const char* text, std::uint32_t size)
{
    return m_real->ParseIni(text, size);
}
IIniFile* DocumentCountingFactory::CreateIni()
{
    return m_real->CreateIni();
}
IXmlDocument* DocumentCountingFactory::ParseXml(const char* text, std::uint32_t size, std::uint32_t flags)
{
    IXmlDocument* real = m_real->ParseXml(text, size, flags);
    if (!real) return nullptr;
    ++documentsMade;
    return new CountedDocument(real, liveDocuments);
}

void DetectTest::SetUp()
{
    ResetFakeModules(&renderer);
    FakeModules().factory = &factory;

    std::filesystem::create_directories(game / "bin" / "linux");
    std::filesystem::create_directories(game / "data");

    // The data paths are fixed against the current directory at construction.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(game / "bin" / "linux");
    config = std::make_unique<CConfigData>();
    std::filesystem::current_path(previous);
    ASSERT_EQ(std::filesystem::path(config->m_szProfilesPath), game / "data" / "profiles.xml");
    renderer.calls.clear();
}

void DetectTest::TearDown()
{
    config.reset();
}

void DetectTest::WriteProfiles(const std::string& xml)
{
    std::ofstream(game / "data" / "profiles.xml", std::ios::binary) << xml;
}

void DetectTest::WriteProfileList(const std::string& body)
{
    WriteProfiles("<?xml version=\"1.0\"?>\n<Profiles>" + body + "</Profiles>\n");
}

void DetectTest::SetUntouchedRecord()
{
    config->SetVideo(kUntouchedVideo);
    config->m_bAudioEnabled = false;
    config->m_bHighSampleRate = false;
    config->m_fMasterVolume = config->m_fMusicVolume = 0.5f;
    config->m_fVoiceVolume = config->m_fSoundsVolume = 0.25f;
}

void DetectTest::ExpectRecordUntouched()
{
    EXPECT_EQ(VideoOf(*config), kUntouchedVideo);
    ExpectAudioUntouched();
}

void DetectTest::ExpectAudioUntouched()
{
    EXPECT_FALSE(config->m_bAudioEnabled);
    EXPECT_FALSE(config->m_bHighSampleRate);
    EXPECT_EQ(config->m_fMasterVolume, 0.5f);
    EXPECT_EQ(config->m_fMusicVolume, 0.5f);
    EXPECT_EQ(config->m_fVoiceVolume, 0.25f);
    EXPECT_EQ(config->m_fSoundsVolume, 0.25f);
}
