// The program reaches the documents only through libEngine.so's export.
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineFactory.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

TEST(EngineExportTest, FactoryFromTheLibraryMakesWorkingDocuments)
{
    IEngineFactory* factory = CreateFactoryInstance();
    ASSERT_NE(factory, nullptr);

    const std::string config = "[Video]\r\nXRes=1024\r\n";
    IIniFile* ini = factory->ParseIni(config.data(), static_cast<std::uint32_t>(config.size()));
    ASSERT_NE(ini, nullptr);
    std::int32_t xres = 0;
    EXPECT_TRUE(ini->GetInt(ini->FindSection("Video"), "XRes", &xres));
    EXPECT_EQ(xres, 1024);
    ini->SetInt(ini->AddSection("Audio"), "SampleRate", 22050);
    StringStream stream;
    EXPECT_TRUE(ini->Save(&stream));
    EXPECT_EQ(stream.text, config + "\r\n[Audio]\r\nSampleRate=22050\r\n");
    EXPECT_TRUE(ini->Release());

    IIniFile* empty = factory->CreateIni();
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->Release());

    const std::string profiles = "<Profiles><Profile><Vendor>4318</Vendor></Profile></Profiles>";
    IXmlDocument* xml = factory->ParseXml(profiles.data(), static_cast<std::uint32_t>(profiles.size()), 0);
    ASSERT_NE(xml, nullptr);
    const XmlNode profile = xml->GetChild(xml->FindChild(xml->GetRoot(), "Profiles"), 0);
    std::int32_t vendor = 0;
    EXPECT_TRUE(xml->GetInt(xml->FindChild(profile, "Vendor"), &vendor, 10));
    EXPECT_EQ(vendor, 4318);
    EXPECT_TRUE(xml->Release());

    EXPECT_TRUE(factory->Release());
}

}  // namespace
