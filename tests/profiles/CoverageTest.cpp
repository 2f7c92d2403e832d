// Coverage over a small PCI id list: which of its entries count as display
// adapters, and where detection puts each of them.
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/profiles/coverage/Coverage.h"

namespace {

using json = nlohmann::ordered_json;
using renderer::PciIds;

// Display adapters of graphics vendors, and entries that are none: an audio
// function of a graphics chip, a network device of a graphics vendor, a VGA
// device of another vendor, and the class section, which names no devices.
constexpr const char* kPciIds =
    "# comment\n"
    "1002  Advanced Micro Devices, Inc. [AMD/ATI]\n"
    "\t73ff  Navi 23 [Radeon RX 6600/6600 XT/6600M]\n"
    "\t\t1458 2405  Gigabyte board\n"
    "\t1637  Renoir Radeon High Definition Audio Controller\n"
    "10de  NVIDIA Corporation\n"
    "\t1c8d  GP107M [GeForce GTX 1050 Mobile]\n"
    "\t2206  GA102 [GeForce RTX 3080]\n"
    "8086  Intel Corporation\n"
    "\t15b8  Ethernet Connection (2) I219-V\n"
    "\t5917  UHD Graphics 620\n"
    "1a2b  Some Other Vendor\n"
    "\t0001  VGA compatible thing\n"
    "C 03  Display controller\n"
    "\t00  VGA compatible controller\n";

constexpr const char* kProfiles =
    "<Profiles>\n"
    "<Nvidia><Vendor>4318</Vendor><Model>2206</Model><Search>geforce</Search></Nvidia>\n"
    "<Intel><Search>uhd graphics</Search></Intel>\n"
    "<Nobody><Vendor>4318</Vendor><Model>ffff</Model></Nobody>\n"
    "</Profiles>";

std::vector<std::string> Ids(const json& adapters)
{
    std::vector<std::string> ids;
    for (const json& a : adapters)
        ids.push_back(a["id"]);
    return ids;
}

TEST(Coverage, PutsEveryDisplayAdapterWhereDetectionDoes)
{
    const PciIds ids = PciIds::Parse(kPciIds);
    const json c = Coverage(kProfiles, "profiles.xml", ids, 512);
    EXPECT_EQ(c["adapters"], 4);
    ASSERT_EQ(c["profiles"].size(), 3u);
    const json& nvidia = c["profiles"][0];
    EXPECT_EQ(Ids(nvidia["byIds"]), std::vector<std::string>{"10de:2206"});
    // The rest of its vendor's adapters reach it by name, as the renderer names them.
    EXPECT_EQ(Ids(nvidia["byName"]), std::vector<std::string>{"10de:1c8d"});
    EXPECT_EQ(nvidia["byName"][0]["name"], "NVIDIA Corporation GP107M [GeForce GTX 1050 Mobile]");
    EXPECT_EQ(Ids(c["profiles"][1]["byName"]), std::vector<std::string>{"8086:5917"});
    EXPECT_EQ(Ids(c["fallback"]), std::vector<std::string>{"1002:73ff"});
    ASSERT_EQ(c["unreached"].size(), 1u);
    EXPECT_EQ(c["unreached"][0]["profile"], "Nobody");
    EXPECT_EQ(c["unreached"][0]["line"], 4);
    EXPECT_EQ(CoverageStatus(c), 0);
}

// Every graphics vendor the documentation names counts: one display device
// of each is one adapter.
TEST(Coverage, CountsADisplayDeviceOfEveryGraphicsVendor)
{
    const char* const vendors[] = {"1002", "10de", "8086", "102b", "5333", "1039", "1106", "121a", "1023", "1013",
                                   "18ca", "3d3d", "1a03", "15ad", "80ee", "1234", "1b36", "1af4", "1414"};
    std::string list;
    for (const char* vendor : vendors)
        list += std::string(vendor) + "  Vendor " + vendor + "\n\t0001  VGA compatible adapter\n";
    const json c = Coverage(kProfiles, "profiles.xml", PciIds::Parse(list), 0);
    EXPECT_EQ(c["adapters"], std::size(vendors));
}

// The text: counts per profile, and the fallback by vendor, most first.
TEST(Coverage, TextCountsTheFallbackByVendor)
{
    std::string list = kPciIds;
    list.insert(list.find("C 03"),
                "5333  S3 Graphics Ltd.\n\t8811  Trio 64 VGA\n\t8812  Aurora64V+ VGA\n"
                "1039  Silicon Integrated Systems [SiS]\n\t0200  5597 VGA\n");
    std::ostringstream text;
    PrintCoverage(text, Coverage(kProfiles, "profiles.xml", PciIds::Parse(list), 0));
    EXPECT_NE(text.str().find("  by ids  by name  profile\n       1        1  Nvidia (2:1)\n"), std::string::npos)
        << text.str();
    EXPECT_NE(text.str().find("\nFallback: 4 adapters; by vendor 5333 2, 1002 1, 1039 1\n  1002:73ff  "),
              std::string::npos)
        << text.str();
}

TEST(Coverage, ARefusedDatabaseIsStatusTwo)
{
    const json c = Coverage("<Profiles><P></Q></Profiles>", "profiles.xml", PciIds::Parse(kPciIds), 0);
    EXPECT_TRUE(c.contains("database"));
    EXPECT_EQ(CoverageStatus(c), 2);
}

}  // namespace
