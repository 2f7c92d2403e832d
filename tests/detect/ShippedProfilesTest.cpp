// The profile database the game ships: every entry must be usable, and a few
// well-known adapters must land in a sensible tier.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <boost/regex.hpp>
#include <boost/tokenizer.hpp>

#include "detect/ParseUnsigned.h"
#include "detect/TextReceiver.h"
#include "libs/engine/Factory.h"
#include "tests/detect/DetectFixture.h"

namespace {

std::vector<char> ReadShipped()
{
    std::ifstream file(CONFIG_SHIPPED_PROFILES, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string TextOf(IXmlDocument* document, XmlNode node)
{
    CTextReceiver text;
    document->GetText(node, &text);
    return text.m_text;
}

TEST(ShippedProfiles, EveryPatternCompilesAndEveryListAndSizeParses)
{
    const std::vector<char> bytes = ReadShipped();
    ASSERT_FALSE(bytes.empty());
    IEngineFactory* factory = engine::NewFactory();
    IXmlDocument* document = factory->ParseXml(bytes.data(), static_cast<std::uint32_t>(bytes.size()), 0);
    ASSERT_NE(document, nullptr);
    const XmlNode profiles = document->FindChild(document->GetRoot(), "Profiles");
    ASSERT_NE(profiles, nullptr);
    const std::uint32_t count = document->GetChildCount(profiles);
    EXPECT_GT(count, 10u);

    std::size_t devices = 0;
    for (std::uint32_t index = 0; index < count; ++index) {
        const XmlNode profile = document->GetChild(profiles, index);
        SCOPED_TRACE(testing::Message() << "profile " << index);

        if (const XmlNode vendor = document->FindChild(profile, "Vendor")) {
            std::int32_t number = 0;
            EXPECT_TRUE(document->GetInt(vendor, &number, 10));
            const XmlNode model = document->FindChild(profile, "Model");
            ASSERT_NE(model, nullptr);
            const std::string list = TextOf(document, model);
            const boost::char_separator<char> commas(",");
            for (const std::string& token : boost::tokenizer<boost::char_separator<char>>(list, commas)) {
                std::uint32_t device = 0;
                EXPECT_TRUE(ParseUnsigned(token.c_str(), 16, &device)) << '"' << token << '"';
                ++devices;
            }
        }

        const XmlNode search = document->FindChild(profile, "Search");
        ASSERT_NE(search, nullptr);
        const std::string pattern = TextOf(document, search);
        EXPECT_FALSE(pattern.empty());
        EXPECT_NO_THROW(boost::regex(pattern, boost::regex::perl)) << pattern;

        for (std::int32_t m = document->FindChildIndex(profile, "Memory", -1); m != -1;
             m = document->FindChildIndex(profile, "Memory", m)) {
            CTextReceiver size;
            ASSERT_TRUE(document->GetAttribute(document->GetChild(profile, m), "size", &size));
            const char* text = size.m_text.c_str();
            const char* end = nullptr;
            StrToUL32(text[0] == '<' ? text + 1 : text, &end, 10);
            EXPECT_EQ(*end, '\0') << '"' << size.m_text << '"';
        }
    }
    EXPECT_GT(devices, 1000u);
    document->Release();
    factory->Release();
}

// The tier shows in the detailed-object distance: minimal 10, low 20,
// medium 30, high 40, ultra 50 (with plenty of video memory); 0 stands for
// the fallback. Only the minimal tier draws 16-bit colour.
TEST_F(DetectTest, ShippedProfilesPlaceKnownAdaptersInTiers)
{
    const std::vector<char> bytes = ReadShipped();
    IXmlDocument* document = Parse(std::string(bytes.begin(), bytes.end()));
    ASSERT_NE(document, nullptr);
    renderer.videoMemoryMiB = 8192;
    renderer.maxAntialias16 = renderer.maxAntialias32 = 4;
    renderer.maxAnisotropy = 16;
    const struct {
        std::uint32_t vendor, device;
        const char* description;
        std::uint32_t distance;
    } cases[] = {
        {0x10DE, 0x2206, "", 50},                         // GeForce RTX 3080
        {0x10DE, 0x1380, "", 40},                         // GeForce GTX 750 Ti
        {0x1002, 0x73BF, "", 50},                         // Radeon RX 6800
        {0x8086, 0x3E92, "", 30},                         // UHD Graphics 630
        {0x10DE, 0xFFFF, "NVIDIA GeForce RTX 5090", 50},  // newer than the lists
        {0, 0, "llvmpipe (LLVM 15.0.6, 256 bits)", 10},
        {0, 0, "SwiftShader Device (Subzero)", 10},
        {0x1AF4, 0x1050, "virgl (NVIDIA GeForce RTX 3080)", 20},
        {0x1234, 0x1111, "Some Unknown Adapter", 0},  // the fallback
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.vendor << ':' << c.device << ' ' << c.description);
        renderer.vendorId = c.vendor;
        renderer.deviceId = c.device;
        renderer.description = c.description;
        EXPECT_TRUE(detect::DetectSettings(document, &renderer, video));
        if (c.distance == 0)
            EXPECT_EQ(video, kFallbackVideo);
        else {
            EXPECT_EQ(video.doDrawDist, c.distance);
            EXPECT_EQ(video.depth32, c.distance != 10);
        }
    }
}

}  // namespace
