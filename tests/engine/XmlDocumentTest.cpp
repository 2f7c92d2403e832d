// The XML document as the profile database reads it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "libs/engine/Factory.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

const std::string kProfiles = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- hardware profiles -->
<Profiles>
  <Profile name="A" note="&lt;128">
    <Vendor> 4318 </Vendor>
    <Memory size="64"/>
    text between elements
    <Memory size="&lt;128"/>
    <Search>geforce<![CDATA[ 4 <mx>]]></Search>
    <Mixed>a<b>x</b>c</Mixed>
    <Empty/>
  </Profile>
  <!-- not a profile -->
  <?Other instruction?>
  <Other/>
  <Profile name="B"/>
</Profiles>
)";

class XmlDocumentTest : public ::testing::Test {
protected:
    FactoryPtr factory{engine::NewFactory()};

    XmlPtr Parse(const std::string& text)
    {
        return XmlPtr(factory->ParseXml(text.data(), static_cast<std::uint32_t>(text.size()), 0));
    }

    // The text of the one top element of `<v>text</v>`.
    XmlPtr ParseValue(const std::string& text, XmlNode& node)
    {
        XmlPtr xml = Parse("<v>" + text + "</v>");
        node = xml ? xml->FindChild(xml->GetRoot(), "v") : nullptr;
        return xml;
    }

    static std::string Text(IXmlDocument& xml, XmlNode node)
    {
        StringReceiver receiver;
        EXPECT_TRUE(xml.GetText(node, &receiver));
        return receiver.text;
    }

    static std::optional<std::string> Attribute(IXmlDocument& xml, XmlNode node, const char* name)
    {
        StringReceiver receiver;
        if (!xml.GetAttribute(node, name, &receiver)) return std::nullopt;
        return receiver.text;
    }
};

TEST_F(XmlDocumentTest, ChildrenAreElementsByIndexAndName)
{
    XmlPtr xml = Parse(kProfiles);
    ASSERT_NE(xml, nullptr);
    const XmlNode root = xml->GetRoot();
    EXPECT_EQ(xml->GetChildCount(root), 1u) << "declaration and comments are no children";
    const XmlNode profiles = xml->FindChild(root, "Profiles");
    ASSERT_NE(profiles, nullptr);
    EXPECT_EQ(xml->GetChild(root, 0), profiles);
    EXPECT_EQ(xml->FindChild(root, "profiles"), nullptr) << "XML names are case-sensitive";
    EXPECT_EQ(xml->FindChild(root, "xml"), nullptr) << "the declaration is no element";

    ASSERT_EQ(xml->GetChildCount(profiles), 3u);
    EXPECT_EQ(Attribute(*xml, xml->GetChild(profiles, 0), "name"), "A");
    EXPECT_EQ(xml->GetChild(profiles, 1), xml->FindChild(profiles, "Other"));
    EXPECT_EQ(Attribute(*xml, xml->GetChild(profiles, 2), "name"), "B");
    EXPECT_EQ(xml->GetChild(profiles, 3), nullptr);
    EXPECT_EQ(xml->FindChild(profiles, "Profile"), xml->GetChild(profiles, 0)) << "first of that name";
    EXPECT_EQ(xml->FindChild(profiles, "Missing"), nullptr);

    EXPECT_EQ(xml->FindChildIndex(profiles, "Profile", -1), 0);
    EXPECT_EQ(xml->FindChildIndex(profiles, "Profile", 0), 2);
    EXPECT_EQ(xml->FindChildIndex(profiles, "Profile", 2), -1);
    EXPECT_EQ(xml->FindChildIndex(profiles, "Profile", 100), -1);

    const XmlNode a = xml->GetChild(profiles, 0);
    EXPECT_EQ(xml->GetChildCount(a), 6u) << "text between elements is no child";
    std::vector<std::int32_t> memory;
    for (std::int32_t i = xml->FindChildIndex(a, "Memory", -1); i != -1; i = xml->FindChildIndex(a, "Memory", i))
        memory.push_back(i);
    EXPECT_EQ(memory, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(Attribute(*xml, xml->GetChild(a, 2), "size"), "<128");
}

TEST_F(XmlDocumentTest, AttributesAndText)
{
    XmlPtr xml = Parse(kProfiles);
    ASSERT_NE(xml, nullptr);
    const XmlNode a = xml->GetChild(xml->FindChild(xml->GetRoot(), "Profiles"), 0);
    EXPECT_EQ(Attribute(*xml, a, "note"), "<128");
    EXPECT_EQ(Attribute(*xml, a, "Name"), std::nullopt);
    StringReceiver untouched;
    EXPECT_FALSE(xml->GetAttribute(a, "size", &untouched));
    EXPECT_EQ(untouched.assignCount, 0);

    EXPECT_EQ(Text(*xml, xml->FindChild(a, "Vendor")), " 4318 ") << "text is handed over as written";
    EXPECT_EQ(Text(*xml, xml->FindChild(a, "Search")), "geforce 4 <mx>") << "text and CDATA joined";
    EXPECT_EQ(Text(*xml, xml->FindChild(a, "Mixed")), "ac") << "a child element's text is its own";
    EXPECT_EQ(Text(*xml, xml->FindChild(a, "Empty")), "");
}

TEST_F(XmlDocumentTest, IntReadsTheWholeTextInTheBase)
{
    struct Row {
        const char* text;
        std::int32_t base;
        std::optional<std::int32_t> expected;
    };
    const Row rows[] = {
        {"4318", 10, 4318},
        {" \n\t4318\r\n ", 10, 4318},
        {"-5", 10, -5},
        {"+5", 10, 5},
        {"<![CDATA[12]]>", 10, 12},
        {"2147483647", 10, 2147483647},
        {"-2147483648", 10, -2147483647 - 1},
        {"2147483648", 10, std::nullopt},
        {"99999999999", 10, std::nullopt},
        {"12abc", 10, std::nullopt},
        {"1 2", 10, std::nullopt},
        {"4.5", 10, std::nullopt},
        {"0x10DE", 10, std::nullopt},
        {"", 10, std::nullopt},
        {"  ", 10, std::nullopt},
        {"<n>5</n>", 10, std::nullopt},
        {"10de", 16, 0x10de},
        {"10de", 0, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        XmlNode node = nullptr;
        XmlPtr xml = ParseValue(row.text, node);
        ASSERT_NE(node, nullptr);
        std::int32_t value = 777;
        EXPECT_EQ(xml->GetInt(node, &value, row.base), row.expected.has_value());
        EXPECT_EQ(value, row.expected.value_or(777));
    }
}

TEST_F(XmlDocumentTest, BoolSetsOnlyForBooleanText)
{
    const std::pair<const char*, std::optional<bool>> rows[] = {
        {"1", true},        {"0", false},          {"true", true},      {"FALSE", false},     {" True\n", true},
        {"", std::nullopt}, {"yes", std::nullopt}, {"2", std::nullopt}, {"01", std::nullopt},
    };
    for (const auto& [text, expected] : rows) {
        SCOPED_TRACE(text);
        XmlNode node = nullptr;
        XmlPtr xml = ParseValue(text, node);
        ASSERT_NE(node, nullptr);
        for (const bool start : {false, true}) {
            bool value = start;
            EXPECT_EQ(xml->GetBool(node, &value), expected.has_value());
            EXPECT_EQ(value, expected.value_or(start));
        }
    }
}

// The profile database names a setting "16bit": element names may start with
// a digit, and the escape that lets pugixml take them must not blur names.
TEST_F(XmlDocumentTest, ElementNamesMayStartWithADigit)
{
    struct Row {
        const char* children;  // of <P>
        const char* name;
        std::int32_t index;  // FindChildIndex(P, name, -1)
    };
    const Row rows[] = {
        {"<16bit/>", "16bit", 0},
        {"<16bit></16bit>", "16bit", 0},
        {"<Vendor>1</Vendor><16bit>0</16bit><VSync/>", "16bit", 1},
        {"<Vendor>1</Vendor><16bit>0</16bit><VSync/>", "VSync", 2},
        {"<Memory size='128'><16bit/></Memory><16bit/>", "16bit", 1},
        {"<1/><9lives x='1'>text</9lives>", "9lives", 1},
        {"<_16bit/><16bit/>", "16bit", 1},
        {"<16bit/><_16bit/>", "_16bit", 1},
        {"<_16bit/>", "16bit", -1},
        {"<16bit/>", "_16bit", -1},
        {"<__x/><_x/><x/>", "_x", 1},
        {"<__x/><_x/><x/>", "__x", 0},
        {"<__x/><_x/><x/>", "x", 2},
        {"<_/>", "_", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.children << " / " << row.name);
        XmlPtr xml = Parse(std::string("<P>") + row.children + "</P>");
        ASSERT_NE(xml, nullptr);
        const XmlNode p = xml->FindChild(xml->GetRoot(), "P");
        EXPECT_EQ(xml->FindChildIndex(p, row.name, -1), row.index);
        EXPECT_EQ(xml->FindChild(p, row.name), row.index < 0 ? nullptr : xml->GetChild(p, row.index));
    }

    XmlPtr xml = Parse("<P><16bit> 0 </16bit></P>");
    ASSERT_NE(xml, nullptr);
    std::int32_t value = -1;
    EXPECT_TRUE(xml->GetInt(xml->FindChild(xml->FindChild(xml->GetRoot(), "P"), "16bit"), &value, 10));
    EXPECT_EQ(value, 0);

    // The names must still pair up, and attribute names keep XML's rule.
    for (const char* text : {"<16bit></_16bit>", "<_16bit></16bit>", "<16bit>", "<P 2x='1'/>"})
        EXPECT_EQ(Parse(text), nullptr) << text;
}

// Only tags are escaped: what a comment, CDATA section, processing
// instruction, DOCTYPE or attribute value holds stays as written.
TEST_F(XmlDocumentTest, DigitNamesOutsideTagsStayAsWritten)
{
    XmlPtr xml = Parse(R"(<?xml version="1.0"?>
<!DOCTYPE P [
  <!ENTITY e "<1x>">
  <!-- <2y> -->
  <?pi <3z> ?>
  <![IGNORE[ ' > <![ " ]]> > ]]>
]>
<P note='<4a> "x>y"' other="'<5b>'">
  <!-- <16bit/> -->
  <?pi <16bit/> ?>
  <S><![CDATA[<16bit></16bit> ' > > <7d>]]></S>
  <6c/>
</P>)");
    ASSERT_NE(xml, nullptr);
    const XmlNode p = xml->FindChild(xml->GetRoot(), "P");
    EXPECT_EQ(xml->GetChildCount(p), 2u);
    EXPECT_EQ(xml->FindChild(p, "16bit"), nullptr);
    EXPECT_NE(xml->FindChild(p, "6c"), nullptr);
    EXPECT_EQ(Text(*xml, xml->FindChild(p, "S")), "<16bit></16bit> ' > > <7d>");
    EXPECT_EQ(Attribute(*xml, p, "note"), "<4a> \"x>y\"");
    EXPECT_EQ(Attribute(*xml, p, "other"), "'<5b>'");
}

// pugixml reads UTF-16 text as such; its bytes are left alone, names too.
TEST_F(XmlDocumentTest, Utf16TextKeepsItsNames)
{
    const auto utf16le = [](std::string_view ascii) {
        std::string out = "\xFF\xFE";
        for (char c : ascii)
            out += std::string{c, '\0'};
        return out;
    };
    XmlPtr xml = Parse(utf16le("<P><_a>1</_a><b/></P>"));
    ASSERT_NE(xml, nullptr);
    const XmlNode p = xml->FindChild(xml->GetRoot(), "P");
    EXPECT_EQ(xml->FindChildIndex(p, "_a", -1), 0);
    EXPECT_EQ(Text(*xml, xml->FindChild(p, "_a")), "1");
    EXPECT_EQ(xml->FindChild(p, "b"), xml->GetChild(p, 1));
}

TEST_F(XmlDocumentTest, NullNodeIsNothingEverywhere)
{
    XmlPtr xml = Parse("<a x='1'><b/></a>");
    ASSERT_NE(xml, nullptr);
    StringReceiver receiver;
    std::int32_t value = 5;
    bool flag = true;
    EXPECT_FALSE(xml->GetAttribute(nullptr, "x", &receiver));
    EXPECT_FALSE(xml->GetText(nullptr, &receiver));
    EXPECT_FALSE(xml->GetInt(nullptr, &value, 10));
    EXPECT_FALSE(xml->GetBool(nullptr, &flag));
    EXPECT_EQ(xml->GetChildCount(nullptr), 0u);
    EXPECT_EQ(xml->GetChild(nullptr, 0), nullptr);
    EXPECT_EQ(xml->FindChildIndex(nullptr, "b", -1), -1);
    EXPECT_EQ(xml->FindChild(nullptr, "b"), nullptr);
    EXPECT_EQ(receiver.assignCount, 0);
    EXPECT_EQ(value, 5);
    EXPECT_TRUE(flag);
}

TEST_F(XmlDocumentTest, TextThatIsNoXmlDocumentGivesNull)
{
    const std::string invalid[] = {
        "",
        "   ",
        "plain text",
        "<a>",
        "<a></b>",
        "<a x=1/>",
        "<?xml version='1.0'?>",
        "<!-- only -->",
        std::string("<a>\0</a>", 8),
    };
    for (const std::string& text : invalid)
        EXPECT_EQ(Parse(text), nullptr) << testing::PrintToString(text);
    EXPECT_EQ(factory->ParseXml(nullptr, 0, 0), nullptr);
}

TEST_F(XmlDocumentTest, DocumentDoesNotNeedTheTextAfterParsing)
{
    std::string text = "<Profiles><Profile name='A'>7</Profile></Profiles>";
    XmlPtr xml = Parse(text);
    ASSERT_NE(xml, nullptr);
    text.assign(text.size(), 'x');
    const XmlNode profile = xml->GetChild(xml->FindChild(xml->GetRoot(), "Profiles"), 0);
    EXPECT_EQ(Attribute(*xml, profile, "name"), "A");
    EXPECT_EQ(Text(*xml, profile), "7");
}

TEST_F(XmlDocumentTest, EntityBombIsNotExpanded)
{
    std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol \"lol\">\n";
    for (int i = 1; i <= 9; ++i) {
        const std::string previous = i == 1 ? "lol" : "lol" + std::to_string(i - 1);
        text += "<!ENTITY lol" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k)
            text += "&" + previous + ";";
        text += "\">\n";
    }
    text += "]>\n<lolz>&lol9;</lolz>";
    XmlPtr xml = Parse(text);
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(Text(*xml, xml->FindChild(xml->GetRoot(), "lolz")), "&lol9;");
}

TEST_F(XmlDocumentTest, MillionLevelsDeepParsesAndReleases)
{
    constexpr int kDepth = 1'000'000;
    std::string text;
    text.reserve(kDepth * 7);
    for (int i = 0; i < kDepth; ++i)
        text += "<a>";
    text += "bottom";
    for (int i = 0; i < kDepth; ++i)
        text += "</a>";
    XmlPtr xml = Parse(text);
    ASSERT_NE(xml, nullptr);
    XmlNode node = xml->GetRoot();
    for (int i = 0; i < kDepth; ++i) {
        node = xml->FindChild(node, "a");
        ASSERT_NE(node, nullptr) << "level " << i;
    }
    EXPECT_EQ(Text(*xml, node), "bottom");
    xml.reset();  // Release must not recurse either
}

TEST_F(XmlDocumentTest, LargeDatabaseWalkedByIndex)
{
    constexpr std::uint32_t kProfileCount = 5000;
    std::string text = "<Profiles>";
    for (std::uint32_t i = 0; i < kProfileCount; ++i)
        text += "<Profile><Vendor>" + std::to_string(i) + "</Vendor></Profile><!-- c -->";
    text += "</Profiles>";
    XmlPtr xml = Parse(text);
    ASSERT_NE(xml, nullptr);
    const XmlNode profiles = xml->FindChild(xml->GetRoot(), "Profiles");
    for (std::uint32_t i = 0; i < xml->GetChildCount(profiles); ++i) {
        std::int32_t vendor = -1;
        ASSERT_TRUE(xml->GetInt(xml->FindChild(xml->GetChild(profiles, i), "Vendor"), &vendor, 10));
        ASSERT_EQ(vendor, static_cast<std::int32_t>(i));
    }
    EXPECT_EQ(xml->FindChildIndex(profiles, "Profile", 4998), 4999);
}

}  // namespace
