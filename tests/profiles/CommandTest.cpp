// The installed command as a maintainer or CI runs it: exit statuses, and a
// one-line error for input it cannot use.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/profiles/JsonMember.h"
#include "tests/renderer/FakeSysfs.h"
#include "tests/profiles/ShellRun.h"
#include "tests/renderer/Machines.h"
#include "tests/support/FakeVulkanDrivers.h"
#include "tests/support/TempFolder.h"

namespace {

using Result = ShellOutcome;

class CommandTest : public ::testing::Test {
protected:
    // `before` goes in front of the command, such as a change of folder.
    Result Run(const std::string& args, const std::string& before = "")
    {
        return RunInShell(before + "'" + CONFIG_PROFILES_TOOL + "' " + args, folder);
    }
    std::string Database(const std::string& name, const std::string& xml)
    {
        WriteFile(folder / name, xml);
        return "'" + (folder / name).string() + "'";
    }
    TempFolder folder;
};

TEST_F(CommandTest, CheckStatusSaysWhatWasFound)
{
    const struct {
        const char* xml;
        int status;
        std::size_t lines;
    } cases[] = {
        {"<Profiles><P><Search>x</Search></P></Profiles>", 0, 0},
        {"<Profiles><P><Search>x</Search><Vsync/></P></Profiles>", 1, 1},
        {"<Profiles><P><Search>(</Search><Vsync/></P></Profiles>", 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        const Result r = Run("check " + Database("profiles.xml", c.xml));
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(static_cast<std::size_t>(std::count(r.out.begin(), r.out.end(), '\n')), c.lines) << r.out;
        // Nothing found is said in one line of what was read.
        if (c.status == 0)
            EXPECT_NE(r.err.find("profiles.xml: nothing found in 1 profiles, 1 Search patterns and 0 vendor"),
                      std::string::npos)
                << r.err;
        else
            EXPECT_EQ(r.err, "");
    }
}

// A file name's control bytes never reach the terminal raw.
TEST_F(CommandTest, CheckEscapesTheFileName)
{
    const Result r =
        Run("check " + Database("a\x1b[2Jb.xml", "<Profiles><P><Search>x</Search><Vsync/></P></Profiles>"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("a\\x1b[2Jb.xml:1:"), std::string::npos) << r.out;
}

// Without a database named, the tool finds the game's as the program does:
// from the current folder, else from its own folder.
TEST_F(CommandTest, FindsTheGamesDataFromAnotherFolder)
{
    const std::filesystem::path game = folder / "Games" / "Quillfen";
    std::filesystem::create_directories(game / "bin" / "linux");
    std::filesystem::create_directories(game / "data");
    std::filesystem::copy_file(CONFIG_PROFILES_TOOL, game / "bin" / "linux" / "config-profiles");
    WriteFile(game / "data" / "profiles.xml", "<Profiles><P><Search>x</Search><Vsync/></P></Profiles>");
    const auto run = [&](const std::filesystem::path& from, const std::string& args) {
        return RunInShell("cd '" + from.string() + "' && '" +
                              (game / "bin" / "linux" / "config-profiles").string() + "' " + args,
                          folder);
    };
    // Elsewhere: a folder whose "../../data" is in the test's folder too.
    const std::filesystem::path elsewhere = folder / "a" / "b";
    std::filesystem::create_directories(elsewhere);
    for (const std::filesystem::path& from : {game, game / "bin" / "linux", elsewhere}) {
        SCOPED_TRACE(from);
        const Result r = run(from, "check");
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.out.find("unknown element \"Vsync\""), std::string::npos) << r.out;
    }
    std::filesystem::remove_all(game / "data");
    const Result lost = run(elsewhere, "check");
    EXPECT_EQ(lost.status, 2);
    EXPECT_NE(lost.err.find("cannot find the game's data folder; looked for "), std::string::npos) << lost.err;
    EXPECT_EQ(std::count(lost.err.begin(), lost.err.end(), '\n'), 1) << lost.err;
}

// What coverage cannot use as a PCI id list is said in one line, status 2.
TEST_F(CommandTest, CoverageRefusesWhatIsNoPciIdList)
{
    const std::string db = Database("profiles.xml", "<Profiles><P><Search>x</Search></P></Profiles>");
    WriteFile(folder / "empty.ids", "");
    WriteFile(folder / "random.ids", "\x8f\x03zq\n\tnot a list at all\n");
    const struct {
        std::string list;
        const char* says;
    } cases[] = {
        {(folder / "").string(), ": it is a folder"},
        {(folder / "empty.ids").string(), " names no display adapter; it is no PCI id list"},
        {(folder / "random.ids").string(), " names no display adapter; it is no PCI id list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const Result r = Run("coverage --profiles " + db + " --pci-ids '" + c.list + "'");
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(CommandTest, CheckPrintsJsonOnAsking)
{
    const Result r = Run("check --format json " +
                         Database("profiles.xml", "<Profiles>\n<P><Search>x</Search><Vsync/></P></Profiles>"));
    EXPECT_EQ(r.status, 1);
    const auto findings = Member(nlohmann::json::parse(r.out), "/files/0/findings");
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(Member(findings, "/0/line"), 2);
    EXPECT_EQ(Member(findings, "/0/column"), 22);
    EXPECT_EQ(Member(findings, "/0/severity"), "warning");
}

TEST_F(CommandTest, UnusableInputIsOneLineAndStatusTwo)
{
    WriteFile(folder / "binary.xml", std::string("\x7f"
                                                 "ELF\x02\x01\x01\0\0\0\n\xff\xfe\x00",
                                                 15));
    std::filesystem::create_directory(folder / "folder.xml");
    const struct {
        std::string args;
        bool onStandardError;
    } cases[] = {
        {"check '" + (folder / "missing.xml").string() + "'", true},
        {"check --profiles x.xml", true},
        {"check '" + (folder / "folder.xml").string() + "'", true},
        {"check /dev/null", true},
        {"check '" + (folder / "binary.xml").string() + "'", false},  // a finding: no XML at 1:1
        {"explain --vendor 1 --profiles '" + (folder / "missing.xml").string() + "'", true},
        {"explain --renderer '" + (folder / "binary.xml").string() + "'", true},
        {"explain --vendor x", true},
        {"explain --renderer a --vendor 1", true},
        {"frobnicate", true},
        {"", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = Run(c.args);
        EXPECT_EQ(r.status, 2);
        const std::string& line = c.onStandardError ? r.err : r.out;
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
        EXPECT_EQ((c.onStandardError ? r.out : r.err), "");
    }
}

TEST_F(CommandTest, ExplainDescribesTheAdapterGivenOnTheCommandLine)
{
    const std::string db = Database(
        "profiles.xml",
        "<Profiles><P><Vendor>4318</Vendor><Model>2206</Model><TexAnisotropy>16</TexAnisotropy></P></Profiles>");
    const Result r =
        Run("explain --profiles " + db + " --vendor 0x10de --device 0x2206 --max-anisotropy 8 --format json");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"m_nTexAnisotropy\": 8"), std::string::npos) << r.out;
    EXPECT_EQ(Run("--help").status, 0);
}

TEST_F(CommandTest, ExplainAsksTheRendererLibraryItIsGiven)
{
    std::filesystem::copy_file(CONFIG_SCRIPTED_RENDERER, folder / "D3D.dll");
    WriteFile(folder / "adapter.txt",
              "vendor = 0x10DE\ndevice = 0x0322\ndescription = Test Adapter\nmemory = 64\n");
    const std::string db = Database("profiles.xml",
                                    "<Profiles><P><Vendor>4318</Vendor><Model>322</Model>"
                                    "<Memory size='&lt;64'><DODistance>7</DODistance></Memory></P></Profiles>");
    const Result r =
        Run("explain --format json --profiles " + db + " --renderer '" + (folder / "D3D.dll").string() + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"description\": \"Test Adapter\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"m_nDODrawDist\": 7"), std::string::npos) << r.out;
    // The adapter file lists no screen mode: the Video page cannot open on
    // one, and OK stores no record.
    const nlohmann::json e = nlohmann::json::parse(r.out);
    EXPECT_EQ(Member(e, "/page/modesOffered"), false);
    EXPECT_EQ(Member(e, "/after"), nullptr);
}

}  // namespace

namespace {

class CommandLineTest : public CommandTest {};

// Ids as lspci -nn prints them and as the database writes them; a number in
// the wrong base is refused or warned about, never silently taken.
TEST_F(CommandLineTest, IdsReadInTheBaseOfTheirSource)
{
    const std::string db =
        Database("profiles.xml", "<Profiles><P><Vendor>4318</Vendor><Model>2206</Model></P></Profiles>");
    const struct {
        std::string args;
        int status;
        std::uint32_t vendor, device;
        const char* says;  // in the warnings, or on standard error with status 2
    } cases[] = {
        {"--id 10de:2206", 0, 0x10de, 0x2206, ""},
        {"--id [10de:2206]", 0, 0x10de, 0x2206, ""},
        {"--vendor 4318 --device 2206", 0, 0x10de, 0x2206, ""},
        {"--vendor 0x10de --device 0x2206", 0, 0x10de, 0x2206, ""},
        {"--vendor 4318 --device 089e", 1, 0x10de, 0x089e,
         "device 0x089e of vendor 0x10de is listed by no profile"},
        {"--vendor 2 --device 2206", 1, 2, 0x2206, "vendor 2 (0x0002) is the vendor of no profile"},
        {"--vendor 10de", 2, 0, 0, "--vendor reads a decimal number (hexadecimal after 0x, or --id"},
        {"--id 10de:089e", 1, 0x10de, 0x089e, "device 0x089e of vendor 0x10de is listed by no profile"},
        {"--id 0002:2206", 1, 2, 0x2206, "vendor 2 (0x0002) is the vendor of no profile"},
        {"--id 10de", 2, 0, 0, "--id reads VENDOR:DEVICE"},
        {"--id 10de:2206 --vendor 4318", 2, 0, 0, "excludes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = Run("explain --format=json --profiles " + db + " " + c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.status == 2) {
            EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
            continue;
        }
        const auto e = nlohmann::json::parse(r.out);
        EXPECT_EQ(Member(e, "/adapter/vendor"), c.vendor);
        EXPECT_EQ(Member(e, "/adapter/device"), c.device);
        const std::string warnings = Member(e, "/warnings").dump();
        EXPECT_NE(warnings.find(c.says), std::string::npos) << warnings;
        EXPECT_EQ(Member(e, "/warnings").empty(), *c.says == '\0');
    }
}

TEST_F(CommandLineTest, HelpForEachCommandAndOneLineUsageErrors)
{
    for (const char* args : {"-h", "--help", "check -h", "explain --help", "coverage -h"}) {
        SCOPED_TRACE(args);
        const Result r = Run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find("Usage:"), std::string::npos) << r.out;
    }
    EXPECT_NE(Run("explain -h").out.find("--vendor decimal"), std::string::npos);
    const struct {
        const char* args;
        const char* says;
    } errors[] = {
        {"check --format xml", "--format"},
        {"explain --bogus", "--bogus"},
        {"coverage --memory lots", "--memory reads a decimal number, not \"lots\""},
        {"explain --memory 10de", "--memory reads a decimal number, not \"10de\""},
        {"explain --depths 8", "--depths: reads 16, 32 or 16,32, not \"8\""},
        {"explain --device 100000000",
         "--device reads a hexadecimal number of at most 4294967295, not \"100000000\""},
        {"chek", "unknown command \"chek\"; the commands are check, explain and coverage (did you mean check?)"},
        {"--format json", "a command is required: check, explain or coverage"},
    };
    for (const auto& e : errors) {
        SCOPED_TRACE(e.args);
        const Result r = Run(e.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(e.says), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("--id"), std::string::npos) << r.err;
    }
}

// Each option describing the adapter sets its own answer, and only that:
// an antialiasing count of one depth leaves the other's as it was (level 0
// alone), the count without a depth sets both, and a depth's own wins over it.
TEST_F(CommandLineTest, EachAdapterOptionSetsItsOwnAnswer)
{
    const std::string db = Database("profiles.xml", "<Profiles><P><Search>x</Search></P></Profiles>");
    const struct {
        const char* args;
        const char* answer;  // under "/adapter"
        nlohmann::json value;
    } cases[] = {
        {"--max-antialias 3", "/maxAntialias16", 3},
        {"--max-antialias 3", "/maxAntialias32", 3},
        {"--max-antialias16 2", "/maxAntialias16", 2},
        {"--max-antialias16 2", "/maxAntialias32", 1},
        {"--max-antialias32 4", "/maxAntialias16", 1},
        {"--max-antialias32 4", "/maxAntialias32", 4},
        {"--max-antialias16 2 --max-antialias 3", "/maxAntialias16", 2},
        {"--max-antialias16 2 --max-antialias 3", "/maxAntialias32", 3},
        {"--max-anisotropy 8", "/maxAnisotropy", 8},
        {"--water-reflections 0", "/waterReflections", false},
        {"--water-reflections 1", "/waterReflections", true},
        {"--memory 64", "/videoMemory", 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = Run("explain --format json --profiles " + db + " " + c.args);
        ASSERT_LE(r.status, 1) << r.err;
        EXPECT_EQ(Member(nlohmann::json::parse(r.out), std::string("/adapter") + c.answer), c.value) << c.answer;
    }
}

// The screen described offers the game's modes at the depths given only:
// the Video page moves a record to the depth the screen has.
TEST_F(CommandLineTest, TheScreenOffersTheDepthsGivenOnly)
{
    const struct {
        const char* profile;
        const char* depths;
        bool stored32;  // the depth OK stores
    } cases[] = {
        {"<16bit/>", "32", true}, {"<16bit/>", "16", false}, {"<16bit/>", "16,32", false},
        {"", "16", false},        {"", "32", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + " --depths " + c.depths);
        const std::string db = Database(
            "profiles.xml", std::string("<Profiles><P><Search>x</Search>") + c.profile + "</P></Profiles>");
        const Result r = Run("explain --format json --profiles " + db + " --description x --depths " + c.depths);
        ASSERT_LE(r.status, 1) << r.err;
        EXPECT_EQ(Member(nlohmann::json::parse(r.out), "/after/m_bDepth32"), c.stored32);
    }
}

// An adapter given by its ids is described as the renderer describes it when
// Vulkan cannot be asked: by its pci.ids name; a description given stays.
TEST_F(CommandLineTest, ExplainDescribesIdsByTheirPciIdsName)
{
    const std::string db =
        Database("profiles.xml", "<Profiles><P><Vendor>4318</Vendor><Model>fffe</Model></P></Profiles>");
    const auto description = [&](const std::string& args) {
        const Result r = Run("explain --format json --profiles " + db + " " + args);
        EXPECT_LE(r.status, 1) << r.err;
        return nlohmann::json::parse(r.out)["adapter"]["description"].get<std::string>();
    };
    // A device pci.ids lacks reads as lspci names it.
    EXPECT_EQ(description("--id 10de:fffe"), "NVIDIA Corporation Device fffe");
    EXPECT_EQ(description("--vendor 4318 --device fffe"), "NVIDIA Corporation Device fffe");
    EXPECT_EQ(description("--id 10de:fffe --description 'Given'"), "Given");
    EXPECT_EQ(description("--memory 64"), "");
}

// A profile of the vendor without a Model list knows no device of it: the
// device is what is warned about.
TEST_F(CommandLineTest, ExplainWarnsOfTheDeviceOfAVendorWithoutModels)
{
    const std::string db =
        Database("profiles.xml", "<Profiles><P><Vendor>2</Vendor><Search>x</Search></P></Profiles>");
    const Result r = Run("explain --format json --profiles " + db + " --vendor 2 --device 1");
    EXPECT_EQ(r.status, 1) << r.err;
    const std::string warnings = nlohmann::json::parse(r.out)["warnings"].dump();
    EXPECT_NE(warnings.find("device 0x0001 of vendor 0x0002 is listed by no profile"), std::string::npos)
        << warnings;
}

// Several files in one run; one that cannot be read is a JSON entry too.
TEST_F(CommandLineTest, CheckGivesJsonForEveryFile)
{
    const std::string good = Database("good.xml", "<Profiles><P><Search>x</Search></P></Profiles>");
    const std::string slip = Database("slip.xml", "<Profiles><P><Search>x</Search><Vsync/></P></Profiles>");
    const Result r = Run("check --format=json " + good + " '" + (folder / "missing.xml").string() + "' " + slip);
    EXPECT_EQ(r.status, 2);
    const auto files = Member(nlohmann::json::parse(r.out), "/files");
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(Member(files, "/0/findings"), nlohmann::json::array());
    EXPECT_NE(Member(files, "/1/error").dump().find("no such file"), std::string::npos);
    EXPECT_EQ(Member(files, "/2/findings").size(), 1u);
    EXPECT_EQ(Run("check " + good + " " + slip).status, 1);
}

// Exit statuses of explain: detection that stops, and a database the
// program refuses, with the place where it gives up.
TEST_F(CommandLineTest, ExplainStatusSaysHowDetectionEnded)
{
    const std::string stops = Database("stops.xml", "<Profiles><P><Search>(a+)+$</Search></P></Profiles>");
    const Result stopped =
        Run("explain --format json --profiles " + stops + " --description " + std::string(254, 'a') + "b");
    EXPECT_EQ(stopped.status, 2);
    EXPECT_TRUE(nlohmann::json::parse(stopped.out).contains("error"));

    const std::string broken = Database("broken.xml", "<Profiles>\n  <P></Q></Profiles>");
    const Result refused = Run("explain --format json --vendor 1 --profiles " + broken);
    EXPECT_EQ(refused.status, 2);
    const auto database = Member(nlohmann::json::parse(refused.out), "/database");
    EXPECT_EQ(Member(database, "/line"), 2);
    EXPECT_EQ(Member(database, "/column"), 8);
    const Result text = Run("explain --vendor 1 --profiles " + broken);
    EXPECT_NE(text.out.find("  2:8 error: not well-formed XML"), std::string::npos) << text.out;

    // As check says it: the place of the name the program cannot read.
    std::string wide = "\xff\xfe";
    for (char c : std::string("<Profiles>\n<P><Search>x</Search><16bit/></P></Profiles>"))
        wide += std::string{c, '\0'};
    const Result utf16 = Run("explain --vendor 1 --profiles " + Database("wide.xml", wide));
    EXPECT_EQ(utf16.status, 2);
    EXPECT_NE(utf16.out.find("  2:23 error: the file is UTF-16LE, in which the program cannot read a name"),
              std::string::npos)
        << utf16.out;
}

// The renderer named relative to the current directory, with and without a
// folder, is the one loaded, and finds its Vulkan helper beside it as it
// does by its absolute path (where Vulkan has a device, llvmpipe at least,
// the description is that device's name).
// The maintainer sees every GPU the system renderer found and the one it
// describes: a hybrid laptop (pop-os/cosmic-comp#2529) whose Vulkan drivers
// list the software renderer alone, so that sysfs answers for the GPUs; the
// software renderer has no PCI address.
TEST_F(CommandLineTest, ExplainListsEveryGpuAndMarksTheDescribedOne)
{
    FakeSysfs sys;
    sys.AddPciDevice({"0000:00:02.0", 0x8086, 0xa7a0, 0x030000, 1});
    sys.AddPciDevice({"0000:01:00.0", 0x10de, 0x28a1, 0x030000, 0});
    sys.AddDrmCard(0, "0000:01:00.0");
    sys.AddDrmCard(1, "0000:00:02.0");
    std::filesystem::copy_file(CONFIG_SYSTEM_RENDERER, folder / "D3D.dll");
    std::filesystem::copy_file(CONFIG_VULKAN_PROBE, folder / "vulkan-probe");
    const std::string db = Database("profiles.xml", "<Profiles><P><Search>x</Search></P></Profiles>");
    TempFolder drivers;
    const std::string lavapipe =
        WriteFakeIcd(drivers.path(), "lavapipe", {renderer::machines::kLavapipe11Vk}).string();
    const std::string environment = "CONFIG_RENDERER_SYSFS_ROOT='" + sys.Root().string() + "' XDG_CACHE_HOME='" +
                                    (folder / "cache").string() + "' VK_DRIVER_FILES='" + lavapipe + "' ";
    const std::string renderer = " --renderer '" + (folder / "D3D.dll").string() + "'";

    const Result json = Run("explain --format json --profiles " + db + renderer, environment);
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json gpus = Member(nlohmann::json::parse(json.out), "/gpus");
    ASSERT_EQ(gpus.size(), 3u) << gpus;
    EXPECT_EQ(Member(gpus, "/0/address"), "0000:00:02.0");
    EXPECT_EQ(Member(gpus, "/0/kind"), "integrated");
    EXPECT_EQ(Member(gpus, "/0/drivesDisplay"), true);
    EXPECT_EQ(Member(gpus, "/0/chosen"), false);
    EXPECT_FALSE(Member(gpus, "/0").contains("reason"));
    EXPECT_EQ(Member(gpus, "/1/vendor"), 0x10de);
    EXPECT_EQ(Member(gpus, "/1/kind"), "discrete");
    EXPECT_EQ(Member(gpus, "/1/answeredBy"), "sysfs");
    EXPECT_EQ(Member(gpus, "/1/chosen"), true);
    EXPECT_EQ(Member(gpus, "/1/reason"), "a discrete GPU, which games prefer to an integrated one");
    EXPECT_EQ(Member(gpus, "/2/address"), nullptr);
    EXPECT_EQ(Member(gpus, "/2/kind"), "software");
    EXPECT_EQ(Member(gpus, "/2/answeredBy"), "Vulkan");
    EXPECT_EQ(Member(gpus, "/2/chosen"), false);

    const Result text = Run("explain --profiles " + db + renderer, environment);
    EXPECT_NE(text.out.find("GPUs found (* the one described)\n"
                            "    0000:00:02.0 8086:a7a0 "),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("  * 0000:01:00.0 10de:28a1 "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("      chosen: a discrete GPU"), std::string::npos) << text.out;
}

// Players' machines (tests/renderer/Machines.h) as the installed renderer
// sees them, through a fake Vulkan driver and a fake sysfs with the panel's
// connector, detected on the shipped database: the adapter described, the
// profile detection takes, and what OK stores.
TEST_F(CommandLineTest, PlayersMachinesGetTheProfileOfTheGpuTheGameRendersOn)
{
    using namespace renderer::machines;
    const char* const primeRun = "__NV_PRIME_RENDER_OFFLOAD=1 __VK_LAYER_NV_optimus=NVIDIA_only ";
    // What OK stores of the record: the screen mode's index, antialiasing,
    // anisotropy and water reflections.
    struct Stored {
        int resolution, antialias, anisotropy;
        bool water;
    };
    const Stored modern{2, 2, 16, true};
    const Stored apu{2, 1, 8, true};
    const Stored minimal{0, 0, 0, false};
    const struct {
        const Machine& machine;
        std::string environment;
        std::uint32_t vendor, device;
        std::uint64_t memory;
        const char* profile;
        Stored stored;
    } cases[] = {
        {kRaptorLakeRtx4050, "", 0x10de, 0x28a1, 6141, "NvidiaModern", modern},
        {kRaptorLakeRtx4050, primeRun, 0x10de, 0x28a1, 6141, "NvidiaModern", modern},
        {kRavenRx560x, "", 0x1002, 0x67ef, 4096, "AmdModern", modern},
        {kRavenRx560x, "DRI_PRIME=pci-0000_05_00_0 ", 0x1002, 0x15dd, 0, "AmdApu", apu},
        {kStrixRtx4060, "", 0x10de, 0x28a0, 8188, "NvidiaModern", modern},
        {kSteamDeck, "", 0x1002, 0x163f, 0, "AmdApu", apu},
        {kTwoGtx1070, "", 0x10de, 0x1b81, 8192, "NvidiaModern", modern},
        {kRadeonHd6870, "", 0x1002, 0x6738, 0, "AmdTeraScale", {1, 0, 1, false}},
        {kQemuQxl, "", 0, 0, 0, "SoftwareRenderer", minimal},
        {kQemuStdVga, "", 0, 0, 0, "SoftwareRenderer", minimal},
        {kQemuVirgl, "", 0x1af4, 0x1050, 0, "VirtioGPU", minimal},
        {kVmwareSvga3d, "", 0x15ad, 0x0405, 0, "VMwareSVGA", minimal},
        {kWsl2Radeon780m, "", 0x1002, 0x1900, 0, "AmdApu", apu},
    };
    std::filesystem::copy_file(CONFIG_SYSTEM_RENDERER, folder / "D3D.dll");
    std::filesystem::copy_file(CONFIG_VULKAN_PROBE, folder / "vulkan-probe");
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.machine.name) + " " + c.environment);
        FakeSysfs sys;
        c.machine.sysfs(sys);
        sys.AddConnector("card1-eDP-1", "connected", {"1920x1080"});
        TempFolder drivers;
        std::vector<renderer::VulkanDevice> devices = c.machine.vulkan;
        // prime-run's layer leaves NVIDIA's devices only.
        if (c.environment.find("NVIDIA_only") != std::string::npos)
            std::erase_if(devices, [](const renderer::VulkanDevice& d) { return d.vendorId != 0x10de; });
        const std::string manifest = WriteFakeIcd(drivers.path(), "machine", devices).string();
        const std::string environment = "env -u DISPLAY CONFIG_RENDERER_SYSFS_ROOT='" + sys.Root().string() +
                                        "' XDG_CACHE_HOME='" +
                                        (folder / ("cache" + std::to_string(run++))).string() +
                                        "' VK_DRIVER_FILES='" + manifest + "' " + c.environment;
        const Result r = Run("explain --format json --profiles '" CONFIG_SHIPPED_PROFILES "' --renderer '" +
                                 (folder / "D3D.dll").string() + "'",
                             environment);
        ASSERT_EQ(r.status, 0) << r.err;
        const nlohmann::json e = nlohmann::json::parse(r.out);
        EXPECT_EQ(Member(e, "/adapter/vendor"), c.vendor);
        EXPECT_EQ(Member(e, "/adapter/device"), c.device);
        EXPECT_EQ(Member(e, "/adapter/videoMemory"), c.memory);
        // Where no profile applies there is no "applied" at all.
        const nlohmann::json applied =
            e.contains("applied") ? Member(e, "/applied/profile") : nlohmann::json("the fallback");
        EXPECT_EQ(applied, std::string(c.profile)) << Member(e, "/adapter");
        EXPECT_EQ(Member(e, "/after/m_nResolution"), c.stored.resolution);
        EXPECT_EQ(Member(e, "/after/m_nAntialias"), c.stored.antialias);
        EXPECT_EQ(Member(e, "/after/m_nTexAnisotropy"), c.stored.anisotropy);
        EXPECT_EQ(Member(e, "/after/m_bWaterReflections"), c.stored.water);
    }
}

TEST_F(CommandLineTest, RendererByRelativePathAnswersAsByItsAbsolutePath)
{
    std::filesystem::copy_file(CONFIG_SYSTEM_RENDERER, folder / "D3D.dll");
    std::filesystem::copy_file(CONFIG_VULKAN_PROBE, folder / "vulkan-probe");
    const std::string db = Database("profiles.xml", "<Profiles><P><Search>x</Search></P></Profiles>");
    // A cache of its own for each run: an answer cached by one run must not
    // stand in for the helper in the next.
    int run = 0;
    const auto adapter = [&](const std::string& path) {
        const std::string cache = (folder / ("cache" + std::to_string(run++))).string();
        const Result r = Run("explain --format json --profiles " + db + " --renderer " + path,
                             "cd '" + (folder / "").string() + "' && XDG_CACHE_HOME='" + cache + "' ");
        EXPECT_EQ(r.status, 0) << r.err;
        return nlohmann::json::parse(r.out)["adapter"];
    };
    const auto absolute = adapter("'" + (folder / "D3D.dll").string() + "'");
    for (const char* path : {"D3D.dll", "./D3D.dll"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(adapter(path), absolute);
    }
}

}  // namespace
