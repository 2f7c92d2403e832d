// Small broken databases, each with the finding expected at its place.
#include <cctype>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tools/profiles/check/Check.h"
#include "tools/profiles/shared/Printable.h"

namespace {

struct Case {
    const char* name;
    std::string xml;
    std::size_t line, column;
    Severity severity;
    const char* says;  // a part of the finding's text
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// One profile "P" on line 2 of a two-line database.
std::string Profile(const std::string& body)
{
    return "<Profiles>\n<P>" + body + "</P></Profiles>";
}

// The text as UTF-16, little-endian after a byte order mark (ASCII only).
std::string Utf16(const std::string& ascii)
{
    std::string wide = "\xff\xfe";
    for (char c : ascii) {
        wide += c;
        wide += '\0';
    }
    return wide;
}

const Case kCases[] = {
    {"not well-formed", "<Profiles>\n  <P></Q></Profiles>", 2, 8, Severity::Error, "not well-formed XML"},
    {"not well-formed after a digit name", "<Profiles>\n<P><16bit/></16bit></Profiles>", 2, 14, Severity::Error,
     "not well-formed XML"},
    {"no Profiles element", "<Profile>\n</Profile>", 1, 1, Severity::Error, "no \"Profiles\""},
    {"no profiles at all", "<?xml version=\"1.0\"?>\n<Profiles/>", 2, 1, Severity::Error, "no profiles"},
    {"misspelt setting", Profile("<Search>x</Search><Antialising>1</Antialising>"), 2, 22, Severity::Warning,
     "unknown element \"Antialising\" in a profile; detection ignores it (did you mean \"Antialiasing\"?)"},
    {"unknown element in Memory", Profile("<Search>x</Search><Memory size='1'><Vsinc/></Memory>"), 2, 39,
     Severity::Warning, "\"Vsinc\" in a \"Memory\" element; detection ignores it (did you mean \"VSync\"?)"},
    {"Memory in Memory", Profile("<Search>x</Search><Memory size='1'><Memory size='2'/></Memory>"), 2, 39,
     Severity::Warning, "never looked at"},
    {"repeated setting", Profile("<Search>x</Search><EyeCandy>1</EyeCandy><EyeCandy>0</EyeCandy>"), 2, 44,
     Severity::Warning, "a second \"EyeCandy\""},
    {"distance above its limit", Profile("<Search>x</Search><DODistance>70</DODistance>"), 2, 34,
     Severity::Warning, "above its limit 50; detection makes it 50"},
    {"negative lighting", Profile("<Search>x</Search><LightmapQuality>-1</LightmapQuality>"), 2, 39,
     Severity::Warning, "detection makes it 2"},
    {"screen mode out of range", Profile("<Search>x</Search><Resolution>5</Resolution>"), 2, 34, Severity::Warning,
     "detection makes it 2"},
    {"negative anisotropy", Profile("<Search>x</Search><TexAnisotropy>-1</TexAnisotropy>"), 2, 37,
     Severity::Warning, "reads as 4294967295"},
    {"number that is no number", Profile("<Search>x</Search><TextureQuality>low</TextureQuality>"), 2, 38,
     Severity::Error, "no decimal number"},
    {"boolean that is no boolean", Profile("<Search>x</Search><EyeCandy>yes</EyeCandy>"), 2, 32, Severity::Error,
     "no boolean"},
    {"text in a presence element", Profile("<Search>x</Search><16bit>0</16bit>"), 2, 29, Severity::Warning,
     "only the element's presence counts"},
    {"pattern that does not compile", Profile("<Search>adapter (</Search>"), 2, 12, Severity::Error,
     "does not compile: Unmatched marking parenthesis"},
    {"pattern past the engine's limits", Profile("<Search>(A+)+$</Search>"), 2, 12, Severity::Error,
     "exceeds the regular-expression engine's limits"},
    {"model token ends the list", Profile("<Vendor>4318</Vendor><Model>0322, zz, 0324,0x325</Model>"), 2, 37,
     Severity::Error, "\" zz\" is no hexadecimal number: the list ends here, and devices 0324, 0325"},
    {"model token ends the list before one device", Profile("<Vendor>4318</Vendor><Model>0322, zz, 0324</Model>"),
     2, 37, Severity::Error, "the list ends here, and device 0324 is never matched by ids"},
    {"model beyond 32 bits", Profile("<Vendor>4318</Vendor><Model>322,1FFFFFFFF</Model>"), 2, 36, Severity::Error,
     "\"1FFFFFFFF\" does not fit in 32 bits"},
    {"vendor beyond 32 bits", Profile("<Vendor>4294967296</Vendor><Model>322</Model>"), 2, 12, Severity::Error,
     "does not fit in 32 bits"},
    {"hexadecimal vendor", Profile("<Vendor>0x10DE</Vendor><Model>322</Model>"), 2, 12, Severity::Error,
     "no decimal number"},
    {"size with a trailing space", Profile("<Search>x</Search><Memory size=\"128 \"/>"), 2, 36, Severity::Error,
     "never applies"},
    {"size with a unit", Profile("<Search>x</Search><Memory\n  size='128MB'/>"), 3, 9, Severity::Error,
     "never applies"},
    {"size '<' alone", Profile("<Search>x</Search><Memory size='&lt;'/>"), 2, 36, Severity::Error,
     "covers no video memory"},
    {"Memory without a size", Profile("<Search>x</Search><Memory/>"), 2, 22, Severity::Error,
     "without a size never applies"},
    {"size that applies to every adapter", Profile("<Search>x</Search><Memory size='&lt;-1'/>"), 2, 36,
     Severity::Warning, "applies to every adapter"},
    {"profile unreachable by its ids",
     "<Profiles>\n<First><Vendor>4318</Vendor><Model>1,2</Model></First>\n"
     "<Second><Vendor>4318</Vendor><Model>2,0x1</Model><Search>x</Search></Second></Profiles>",
     3, 1, Severity::Warning, "every vendor and device pair it lists is listed earlier, by \"First\" (line 2)"},
    {"a profile that nothing can reach", Profile("<DODistance>1</DODistance>"), 2, 1, Severity::Warning,
     "neither \"Vendor\" nor \"Search\""},
    {"escape that lowering turns around", Profile("<Search>VMware\\S+</Search>"), 2, 18, Severity::Warning,
     "escape \\S becomes \\s when detection lowers the pattern: it meant a character that is no white space, it "
     "now means white space; detection compiles \"vmware\\s+\""},
    {"property escape lowered", Profile("<Search>[\\P{Lu}]x</Search>"), 2, 13, Severity::Warning,
     "\\P becomes \\p"},
    {"end of text lowered", Profile("<Search>radeon\\Z</Search>"), 2, 18, Severity::Warning, "\\Z becomes \\z"},
    {"start of text lowered", Profile("<Search>\\Aintel</Search>"), 2, 12, Severity::Warning, "\\A becomes \\a"},
    {"many lost ids cut to a line",
     Profile("<Vendor>4318</Vendor><Model>1,zz,10,11,12,13,14,15,16,17,18,19,1a,1b</Model>"), 2, 34,
     Severity::Error, "devices 0010, 0011, 0012, 0013, 0014, 0015, 0016, 0017 and 4 more (12 in all) are never"},
    {"UTF-16 with a name that starts with a digit",
     Utf16("<Profiles>\n<P><Search>x</Search><16bit/></P></Profiles>"), 2, 23, Severity::Error,
     "the file is UTF-16LE, in which the program cannot read a name that starts with a digit (\"16bit\")"},
    {"UTF-16 that is not well-formed", Utf16("<Profiles>\n  <P></Q></Profiles>"), 2, 8, Severity::Error,
     "not well-formed XML: Start-end tags mismatch (the file is UTF-16LE)"},
    {"UTF-16 that the program reads", Utf16("<Profiles>\n<P><Search>x</Search><Vsync/></P></Profiles>"), 2, 22,
     Severity::Warning, "unknown element \"Vsync\""},
};

class CheckFindings : public ::testing::TestWithParam<Case> {};

TEST_P(CheckFindings, FindsTheMistakeAtItsPlace)
{
    const Case& c = GetParam();
    const std::vector<Finding> findings = CheckProfiles(c.xml);
    std::string all;
    for (const Finding& f : findings)
        all += f.text + "\n";
    ASSERT_EQ(findings.size(), 1u) << all;
    const Finding& f = findings[0];
    ASSERT_TRUE(f.at);
    EXPECT_EQ(f.at->line, c.line);
    EXPECT_EQ(f.at->column, c.column);
    EXPECT_EQ(f.severity, c.severity);
    EXPECT_NE(f.text.find(c.says), std::string::npos) << f.text;
}

INSTANTIATE_TEST_SUITE_P(Databases, CheckFindings, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST(CheckProfiles, SoundDatabaseHasNoFindings)
{
    EXPECT_TRUE(CheckProfiles("<Profiles>\n<P><Vendor>4318</Vendor><Model>0x0322, 0323 ,,0324</Model>"
                              "<Search>Adapter \\d</Search><16bit/><DODistance>50</DODistance>"
                              "<Memory size=' 128'><TexAnisotropy>16</TexAnisotropy></Memory></P>\n"
                              "<Q><Search>other</Search></Q></Profiles>")
                    .empty());
}

// What was read, for the line that says so when nothing was found.
TEST(CheckProfiles, CountsWhatItRead)
{
    CheckSummary read;
    EXPECT_TRUE(CheckProfiles("<Profiles><P><Vendor>4318</Vendor><Model>1,2,2</Model><Search>x</Search></P>"
                              "<Q><Vendor>4318</Vendor><Model>3</Model></Q></Profiles>",
                              &read)
                    .empty());
    EXPECT_EQ(read.profiles, 2u);
    EXPECT_EQ(read.patterns, 1u);
    EXPECT_EQ(read.devices, 3u);
}

// C0 and C1 controls of a name or pattern never reach the terminal raw.
TEST(Printable, EscapesControlBytesAndC1Controls)
{
    EXPECT_EQ(Printable("a\x1b[31mb\x7f"), "a\\x1b[31mb\\x7f");
    EXPECT_EQ(Printable("\xc2\x9b"
                        "2J \xc2\x9f \xc2\xa0"),
              "\\xc2\\x9b"
              "2J \\xc2\\x9f \xc2\xa0");
}

TEST(CheckProfiles, EveryLoweredEscapeIsReportedWithTheCompiledPattern)
{
    const std::vector<Finding> findings = CheckProfiles(Profile("<Search>VMware\\S+|SVGA\\D|\\\\S</Search>"));
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].at->column, 18u);
    EXPECT_EQ(findings[1].at->column, 26u);
    EXPECT_NE(findings[1].text.find("\\D becomes \\d"), std::string::npos) << findings[1].text;
    for (const Finding& f : findings)
        EXPECT_NE(f.text.find("\"vmware\\s+|svga\\d|\\\\s\""), std::string::npos) << f.text;
}

TEST(CheckProfiles, FindingsComeInFileOrder)
{
    const std::vector<Finding> findings = CheckProfiles(
        "<Profiles>\n<P><Search>(</Search>\n<Vsync/></P>\n<Q><Model>1</Model><Vendor>x</Vendor></Q>\n</Profiles>");
    ASSERT_EQ(findings.size(), 3u);
    for (std::size_t i = 1; i < findings.size(); ++i) {
        const auto before = std::make_pair(findings[i - 1].at->line, findings[i - 1].at->column);
        EXPECT_LE(before, std::make_pair(findings[i].at->line, findings[i].at->column));
    }
}

}  // namespace
