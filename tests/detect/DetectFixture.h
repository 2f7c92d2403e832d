// A CConfigData built the way the program builds it (real engine, fake
// renderer), in a game folder of its own under the temporary directory, so
// that a test writes the profile database it needs and runs detection on it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "settings/ConfigData.h"
#include "tests/support/FakeRenderer.h"
#include "tests/support/Record.h"
#include "tests/support/TempFolder.h"

// A record no value set produces: whatever detection leaves alone stays so.
inline constexpr VideoValueSet kUntouchedVideo{1,  false, 75, true,  7,     9,     false,
                                               44, 5,     6,  false, false, false, true};

// Forwards to the real engine and counts the XML documents still alive, so
// that a test sees every document given back, on every way out.
class DocumentCountingFactory : public IEngineFactory {
public:
    DocumentCountingFactory();
    ~DocumentCountingFactory() override;
    int liveDocuments = 0;
    int documentsMade = 0;

    bool Release() override { return true; }  // owned by the fixture
    IIniFile* ParseIni(const char* text, std::uint32_t size) override;
    IIniFile* CreateIni() override;
    IXmlDocument* ParseXml(const char* text, std::uint32_t size, std::uint32_t flags) override;

private:
    IEngineFactory* m_real;
};

class DetectTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `xml` as the game's profiles.xml.
    void WriteProfiles(const std::string& xml);
    // "<Profiles>" + body + "</Profiles>", with an XML declaration.
    void WriteProfileList(const std::string& body);
    // Puts a record no value set produces, audio included.
    void SetUntouchedRecord();
    void ExpectAudioUntouched();
    void ExpectRecordUntouched();

    FakeRenderer renderer;
    DocumentCountingFactory factory;
    TempFolder folder;
    const std::filesystem::path& game = folder.path();
    std::unique_ptr<CConfigData> config;
};
