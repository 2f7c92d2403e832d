// The installed command as a maintainer or CI runs it: exit statuses, and a
// one-line error for input it cannot use.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/TempFolder.h"

namespace {

struct Result {
    int status;
    std::string out, err;
};

class CommandTest : public ::testing::Test {
protected:
    Result Run(const std::string& args)
    {
        const std::string command = std::string("'") + CONFIG_PROFILES_TOOL + "' " + args + " >'" +
                                    (folder / "out").string() + "' 2>'" + (folder / "err").string() + "'";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(folder / "out"), ReadFile(folder / "err")};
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
        EXPECT_EQ(r.err, "");
    }
}

TEST_F(CommandTest, CheckPrintsJsonOnAsking)
{
    const Result r = Run("check --format json " +
                         Database("profiles.xml", "<Profiles>\n<P><Search>x</Search><Vsync/></P></Profiles>"));
    EXPECT_EQ(r.status, 1);
    const auto document = nlohmann::json::parse(r.out)["files"][0];
    ASSERT_EQ(document["findings"].size(), 1u);
    const auto& finding = document["findings"][0];
    EXPECT_EQ(finding["line"], 2);
    EXPECT_EQ(finding["column"], 22);
    EXPECT_EQ(finding["severity"], "warning");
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
}

}  // namespace
