// The tool as a game's maintainer runs it: from the build tree, from any
// folder, with ids typed from lspci, ahead of the system's pci.ids.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/profiles/ShellRun.h"
#include "tests/renderer/FakeSysfs.h"
#include "tests/support/TempFolder.h"

namespace {

using Outcome = ShellOutcome;

// A PCI id list of NVIDIA's devices given, of that version.
std::string PciIdsList(const std::string& version, const std::string& devices)
{
    return "#\tList of PCI ID's\n#\n#\tVersion: " + version + "\n#\n10de  NVIDIA Corporation\n" + devices;
}

class MaintainerTest : public ::testing::Test {
protected:
    // `line` run by the shell, as a maintainer types it.
    Outcome Shell(const std::string& line) { return RunInShell(line, folder); }
    // The tool the build made, with the drivers' tables in `tables`.
    Outcome Tool(const std::string& args, const std::string& environment = "")
    {
        return Shell("CONFIG_PROFILE_TABLES='" + tables.string() + "' " + environment + "'" +
                     CONFIG_PROFILES_TOOL + "' " + args);
    }
    std::string Database(const std::string& xml)
    {
        WriteFile(folder / "profiles.xml", xml);
        return "'" + (folder / "profiles.xml").string() + "'";
    }
    // Drivers' tables holding only a pci.ids of that version and devices.
    void Tables(const std::string& version, const std::string& devices)
    {
        std::filesystem::create_directories(tables / "usr/share/misc");
        WriteFile(tables / "usr/share/misc/pci.ids", PciIdsList(version, devices));
    }

    TempFolder folder;
    const std::filesystem::path tables = folder / "tables";
};

// Run from build/bin, where no D3D.dll stands beside it, the tool asks the
// system renderer the build made (here of a fake sysfs with one GPU); a
// copy with no renderer beside it says in one line how to give one.
TEST_F(MaintainerTest, ExplainFromTheBuildTreeAsksTheRendererTheBuildMade)
{
    FakeSysfs sys;
    sys.AddPciDevice({"0000:01:00.0", 0x10de, 0x2206, 0x030000, 1});
    sys.AddDrmCard(0, "0000:01:00.0");
    const std::string db = Database("<Profiles><P><Vendor>4318</Vendor><Model>2206</Model></P></Profiles>");
    const Outcome built = Tool("explain --format json --profiles " + db,
                               "CONFIG_RENDERER_SYSFS_ROOT='" + sys.Root().string() + "' XDG_CACHE_HOME='" +
                                   (folder / "cache").string() + "' VK_DRIVER_FILES=/nonexistent.json ");
    ASSERT_EQ(built.status, 0) << built.err;
    const nlohmann::json e = nlohmann::json::parse(built.out);
    EXPECT_EQ(e.at("adapter").at("device"), 0x2206);
    ASSERT_EQ(e.at("gpus").size(), 1u) << e.at("gpus");
    EXPECT_EQ(e.at("gpus").at(0).at("answeredBy"), "sysfs");
    EXPECT_EQ(e.at("applied").at("profile"), "P");

    std::filesystem::create_directory(folder / "lone");
    std::filesystem::copy_file(CONFIG_PROFILES_TOOL, folder / "lone" / "config-profiles");
    const Outcome lone =
        Shell("'" + (folder / "lone" / "config-profiles").string() + "' explain --profiles " + db);
    EXPECT_EQ(lone.status, 2);
    EXPECT_EQ(lone.out, "");
    EXPECT_EQ(std::count(lone.err.begin(), lone.err.end(), '\n'), 1) << lone.err;
    for (const char* says : {"no D3D.dll beside this tool in ", "--renderer PATH", "--id VENDOR:DEVICE"})
        EXPECT_NE(lone.err.find(says), std::string::npos) << says << " not in " << lone.err;
}

// A vendor or device nobody knows is warned about; the option that reads
// the other base is named only where that option was given.
TEST_F(MaintainerTest, UnknownIdsNameTheBaseOnlyOfTheOptionGivenInIt)
{
    Tables("9999.12.31", "\t2206  GA102 [GeForce RTX 3080]\n");
    const std::string db = Database("<Profiles><P><Vendor>4318</Vendor><Model>2206</Model></P></Profiles>");
    const std::string list = (tables / "usr/share/misc/pci.ids").string();
    const struct {
        const char* args;
        std::string warning;
    } cases[] = {
        {"--vendor 4318 --device 089e", "device 0x089e of vendor 0x10de is listed by no profile and not in " +
                                            list + "; --device reads hexadecimal"},
        {"--id 10de:089e", "device 0x089e of vendor 0x10de is listed by no profile and not in " + list},
        {"--vendor 4318", "device 0x0000 of vendor 0x10de is listed by no profile and not in " + list},
        {"--vendor 2 --device 2206",
         "vendor 2 (0x0002) is the vendor of no profile and not in " + list + "; --vendor reads decimal"},
        {"--id 0002:2206", "vendor 2 (0x0002) is the vendor of no profile and not in " + list},
        {"--device 2206", "vendor 0 (0x0000) is the vendor of no profile and not in " + list},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome r = Tool(std::string("explain --format json --profiles ") + db + " " + c.args);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(nlohmann::json::parse(r.out).at("warnings"), nlohmann::json::array({c.warning}));
    }
}

// Names come from the newest pci.ids found, the drivers' tables' where it
// is newer than the system's, and the text says which list was read.
TEST_F(MaintainerTest, NamesComeFromTheNewestPciIdsAndTheTextSaysWhich)
{
    const std::string db = Database(
        "<?xml version=\"1.0\"?>\n<!--\n  Made from:\n    pci.ids 0.0~9999.12.31-1\n-->\n"
        "<Profiles><P><Search>rtx 6090</Search></P></Profiles>");
    Tables("9999.12.31", "\t2206  GA102 [GeForce RTX 3080]\n\tfff0  GB299 [GeForce RTX 6090]\n");
    const Outcome newer = Tool("explain --id 10de:fff0 --profiles " + db);
    EXPECT_EQ(newer.status, 0) << newer.err;
    EXPECT_EQ(newer.out.rfind("Answer: P at 6:11, whose Search pattern matches the description \"nvidia "
                              "corporation gb299 [geforce rtx 6090]\"\n",
                              0),
              0u)
        << newer.out;
    EXPECT_NE(newer.out.find("\n  pci.ids read: " + (tables / "usr/share/misc/pci.ids").string() +
                             ", version 9999.12.31, the one the database was made from\n"),
              std::string::npos)
        << newer.out;

    // Tables older than the system's list leave the system's.
    Tables("0001.01.01", "\tfff0  GB299 [GeForce RTX 6090]\n");
    const Outcome older = Tool("explain --id 10de:fff0 --profiles " + db);
    EXPECT_NE(older.out.find("\n  pci.ids read: /usr/share/misc/pci.ids, version "), std::string::npos)
        << older.out;
    EXPECT_NE(older.out.find("; the database was made from version 9999.12.31\n"), std::string::npos) << older.out;
}

// Whatever folder the tool is started from, the database's path it prints
// names the file from there: as found where it stayed, absolute where it
// moved to its own folder; a list named relative to that folder is read.
TEST_F(MaintainerTest, PrintedPathsExistFromWhereTheToolRuns)
{
    const std::filesystem::path game = folder / "Games" / "Quillfen";
    const std::filesystem::path tool = game / "bin" / "linux" / "config-profiles";
    std::filesystem::create_directories(game / "bin" / "linux");
    std::filesystem::create_directories(game / "data");
    std::filesystem::copy_file(CONFIG_PROFILES_TOOL, tool);
    WriteFile(game / "data" / "profiles.xml", "<Profiles><P><Search>x</Search><Vsync/></P></Profiles>");
    const std::filesystem::path elsewhere = folder / "a" / "b";
    std::filesystem::create_directories(elsewhere);
    for (const std::filesystem::path& from :
         {game / "bin" / "linux", game, elsewhere, std::filesystem::path("/")}) {
        SCOPED_TRACE(from);
        const Outcome r = Shell("cd '" + from.string() + "' && '" + tool.string() + "' check");
        EXPECT_EQ(r.status, 1) << r.err;
        const std::string file = r.out.substr(0, r.out.find(":1:"));
        EXPECT_TRUE(std::filesystem::is_regular_file(from / file)) << r.out;
    }

    WriteFile(elsewhere / "list.ids", PciIdsList("2026.10.24", "\t2206  GA102 [GeForce RTX 3080]\n"));
    const Outcome coverage = Shell("cd '" + elsewhere.string() + "' && '" + tool.string() +
                                   "' coverage --format json --pci-ids list.ids");
    ASSERT_EQ(coverage.status, 0) << coverage.err;
    const std::string file = nlohmann::json::parse(coverage.out).at("file");
    EXPECT_TRUE(std::filesystem::is_regular_file(elsewhere / file)) << file;
}

// Each command's help names the tool in its usage line and shows its
// options; explain's shows the adapter options as a group of their own.
TEST_F(MaintainerTest, HelpOfEachCommandNamesTheToolAndItsOptions)
{
    const struct {
        const char* args;
        std::vector<const char*> says;
    } cases[] = {
        {"--help", {"Usage: config-profiles [OPTIONS] SUBCOMMAND", "\n  check ", "\n  explain ", "\n  coverage "}},
        {"check -h", {"Usage: config-profiles check [OPTIONS] [FILE...]", "--format text|json"}},
        {"coverage --help", {"Usage: config-profiles coverage [OPTIONS]", "--profiles FILE", "--pci-ids FILE"}},
        {"explain --help",
         {"Usage: config-profiles explain [OPTIONS]", "--profiles FILE", "--renderer PATH",
          "\nAdapter options (an adapter described in place of a renderer):\n  --vendor N", "--id VENDOR:DEVICE",
          "--max-antialias16 N", "--depths 16|32|16,32", "CONFIG_PROFILE_TABLES"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome r = Tool(c.args);
        EXPECT_EQ(r.status, 0);
        for (const char* says : c.says)
            EXPECT_NE(r.out.find(says), std::string::npos) << says << " not in\n" << r.out;
    }
}

}  // namespace
