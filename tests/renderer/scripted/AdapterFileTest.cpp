#include <gtest/gtest.h>

#include "libs/renderer/scripted/AdapterFile.h"

namespace {

using scripted::Adapter;
using scripted::Mode;
using scripted::ParseAdapter;
using Rates = std::vector<std::uint32_t>;

TEST(AdapterFile, ReadsEveryKey)
{
    const Adapter adapter = ParseAdapter(
        "# a test adapter\r\n"
        "vendor = 0x10DE\r\n"
        "device=802\r\n"
        "  description =  GeForce FX 5200 (128 MB)   # trailing comment\r\n"
        "memory = 128\r\n"
        "rates.800x600.16 = 60, 0, 75\r\n"
        "rates.1024x768.32=85,60\r\n"
        "antialias.16 = 2\r\n"
        "antialias.32 = 4\r\n"
        "anisotropy = 0x10\r\n"
        "water = 1");
    EXPECT_EQ(adapter.facts.vendorId, 0x10DEu);
    EXPECT_EQ(adapter.facts.deviceId, 802u);
    EXPECT_EQ(adapter.facts.description, "GeForce FX 5200 (128 MB)");
    EXPECT_EQ(adapter.facts.videoMemoryMiB, 128u);
    const std::map<Mode, Rates> expected{{Mode{800, 600, false}, {60, 0, 75}}, {Mode{1024, 768, true}, {85, 60}}};
    EXPECT_EQ(adapter.rates, expected);
    EXPECT_EQ(adapter.facts.maxAntialias16, 2u);
    EXPECT_EQ(adapter.facts.maxAntialias32, 4u);
    EXPECT_EQ(adapter.facts.maxAnisotropy, 16u);
    EXPECT_TRUE(adapter.facts.waterReflections);
}

TEST(AdapterFile, AbsentKeysDescribeAnAdapterWithNothing)
{
    const Adapter adapter = ParseAdapter("");
    EXPECT_EQ(adapter.facts.vendorId, 0u);
    EXPECT_EQ(adapter.facts.description, "");
    EXPECT_EQ(adapter.facts.videoMemoryMiB, 0u);
    EXPECT_TRUE(adapter.rates.empty());
    EXPECT_EQ(adapter.facts.maxAntialias16, 1u);  // level 0, off, always exists
    EXPECT_EQ(adapter.facts.maxAntialias32, 1u);
    EXPECT_EQ(adapter.facts.maxAnisotropy, 0u);
    EXPECT_FALSE(adapter.facts.waterReflections);
}

// Every line here is malformed and must leave the empty adapter as it is.
TEST(AdapterFile, MalformedLinesArePassedOver)
{
    const char* lines[] = {
        "vendor",          // no '='
        "= 5",             // no key
        "vendor = 0x",     // no digits
        "vendor = 12abc",  // trailing junk
        "vendor = -1",
        "vendor = 4294967296",  // beyond 32 bits
        "memory = 99999999999999999999999",
        "Vendor = 5",  // keys are lower case
        "water = yes",
        "antialias.32 = 0",  // a count never below 1
        "antialias.24 = 3",
        "rates.800x600.24 = 60",  // no such depth
        "rates.800x600 = 60",
        "rates.800by600.32 = 60",
        "rates.800x600.32 = 60, fast",  // one bad rate spoils the list
        "rates.800x600.32 = 60,,75",
        "rates.800x600.32 = 4294967296",
        "# vendor = 5",
    };
    for (const char* line : lines) {
        const Adapter adapter = ParseAdapter(line);
        EXPECT_EQ(adapter.facts.vendorId, 0u) << line;
        EXPECT_EQ(adapter.facts.videoMemoryMiB, 0u) << line;
        EXPECT_TRUE(adapter.rates.empty()) << line;
        EXPECT_EQ(adapter.facts.maxAntialias32, 1u) << line;
        EXPECT_FALSE(adapter.facts.waterReflections) << line;
    }
}

TEST(AdapterFile, BinaryJunkNeverStopsTheRest)
{
    std::string text("\xff\xfe\x00\x01garbage\n", 13);
    text += std::string(100000, '=') + "\n";
    text += "vendor = 7\n\x80\x81 = \x82\nwater=1";
    const Adapter adapter = ParseAdapter(text);
    EXPECT_EQ(adapter.facts.vendorId, 7u);
    EXPECT_TRUE(adapter.facts.waterReflections);
}

TEST(AdapterFile, LaterLinesWinAndAnEmptyListTakesTheModeAway)
{
    const Adapter adapter = ParseAdapter(
        "vendor = 1\nvendor = 2\n"
        "rates.800x600.32 = 60\nrates.800x600.32 = 75, 85\n"
        "rates.1024x768.32 = 60\nrates.1024x768.32 =\n");
    EXPECT_EQ(adapter.facts.vendorId, 2u);
    EXPECT_EQ(adapter.rates, (std::map<Mode, Rates>{{Mode{800, 600, true}, {75, 85}}}));
}

TEST(AdapterFile, DefaultAdapterOffersEveryModeAtBothDepths)
{
    const Adapter adapter = scripted::DefaultAdapter();
    for (const auto& [width, height] : {std::pair{800, 600}, {1024, 768}, {1280, 1024}})
        for (bool bits32 : {false, true})
            EXPECT_FALSE(adapter.rates.at(Mode{width, height, bits32}).empty());
    EXPECT_GT(adapter.facts.maxAntialias32, 1u);
}

}  // namespace
