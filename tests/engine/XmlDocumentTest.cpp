// The XML document as the profile database reads it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "libs/engine/Factory.h"
#include "libs/engine/PugiXmlDocument.h"
#include "libs/engine/WideText.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

// Code units of 2 or 4 bytes, as they stand.
std::string Units(std::u32string_view units, int unit, bool bigEndian)
{
    std::string bytes;
    for (const char32_t u : units)
        for (int i = 0; i < unit; ++i)
            bytes += static_cast<char>(u >> (8 * (bigEndian ? unit - 1 - i : i)));
    return bytes;
}

// `text` in UTF-16 or UTF-32 (`unit` 2 or 4), with a byte-order mark first
// when `mark` is set.
std::string Wide(std::u32string_view text, int unit, bool bigEndian, bool mark)
{
    std::u32string units = mark ? U"\uFEFF" : U"";
    for (const char32_t c : text) {
        if (unit == 2 && c > 0xFFFF) {
            units += static_cast<char32_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char32_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            units += c;
        }
    }
    return Units(units, unit, bigEndian);
}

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

// What a tool learns from the one reading of a refused text: the reason,
// and its place through the escapes of names that start with a digit and in
// a wide text's UTF-8 form, where lines and columns are the file's.
TEST(XmlParseResult, RefusalSaysWhyAndWhere)
{
    using Reason = engine::XmlRefusal::Reason;
    struct Row {
        const char* name;
        std::string text;
        pugi::xml_encoding encoding;
        Reason reason;
        const char* message;
        std::size_t offset, line, column;
    };
    const std::string mismatch = "<Profiles>\n  <P></Q></Profiles>";
    const Row rows[] = {
        {"not well-formed", mismatch, pugi::encoding_utf8, Reason::NotWellFormed,
         "not well-formed XML: Start-end tags mismatch", 18, 2, 8},
        {"columns count characters", "<P>\xC3\xA9\xE2\x82\xAC</Q>", pugi::encoding_utf8, Reason::NotWellFormed,
         "not well-formed XML: Start-end tags mismatch", 10, 1, 8},
        {"through two escapes", "<Profiles>\n<P><16bit/></16bit></Profiles>", pugi::encoding_utf8,
         Reason::NotWellFormed, "not well-formed XML: Start-end tags mismatch", 24, 2, 14},
        {"no element", " \n", pugi::encoding_utf8, Reason::NotWellFormed,
         "not well-formed XML: No document element found", 2, 2, 1},
        // pugixml counts one past the end here.
        {"cut in an attribute", "<P a='1' size", pugi::encoding_utf8, Reason::NotWellFormed,
         "not well-formed XML: Error parsing element attribute", 13, 1, 14},
        {"a code page pugixml reads", "<?xml version='1.0' encoding='latin1'?>\n<P></Q>", pugi::encoding_latin1,
         Reason::NotWellFormed, "not well-formed XML: Start-end tags mismatch", 45, 2, 6},
        {"UTF-16LE", Wide(U"<Profiles>\n  <P></Q></Profiles>", 2, false, true), pugi::encoding_utf16_le,
         Reason::NotWellFormed, "not well-formed XML: Start-end tags mismatch (the file is UTF-16LE)", 18, 2, 8},
        {"UTF-16BE past a surrogate pair", Wide(U"<P>\U0001F600</Q>", 2, true, false), pugi::encoding_utf16_be,
         Reason::NotWellFormed, "not well-formed XML: Start-end tags mismatch (the file is UTF-16BE)", 9, 1, 7},
        {"UTF-32BE through an escape", Wide(U"<P>\n<16bit/></16bit>", 4, true, true), pugi::encoding_utf32_be,
         Reason::NotWellFormed, "not well-formed XML: Start-end tags mismatch (the file is UTF-32BE)", 14, 2, 11},
        {"UTF-16 naming a code page",
         Wide(U"<?xml version='1.0' encoding='latin1'?>\n<P>\u00E9</Q>", 2, false, true), pugi::encoding_utf16_le,
         Reason::NotWellFormed, "not well-formed XML: Start-end tags mismatch (the file is UTF-16LE)", 47, 2, 7},
        {"UTF-32LE with a digit name", Wide(U"<Profiles>\n<P><16bit/></P></Profiles>", 4, false, false),
         pugi::encoding_utf32_le, Reason::DigitNameInWideText,
         "the file is UTF-32LE, in which the program cannot read a name that starts with a digit (\"16bit\")", 15,
         2, 5},
        // pugixml leaves a lone surrogate out, and so does the UTF-8 form:
        // the attribute has no name.
        {"UTF-16 with a lone surrogate", Units(U"<P>\n<Q \xD800='1'/></P>", 2, false), pugi::encoding_utf16_le,
         Reason::NotWellFormed, "not well-formed XML: Error parsing start element tag (the file is UTF-16LE)", 7,
         2, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const engine::XmlParseResult result = engine::PugiXmlDocument::Parse(row.text);
        EXPECT_EQ(result.Document(), nullptr);
        EXPECT_EQ(result.Encoding(), row.encoding);
        ASSERT_TRUE(result.Refusal());
        const engine::XmlRefusal& refusal = *result.Refusal();
        EXPECT_EQ(refusal.reason, row.reason);
        EXPECT_EQ(refusal.message, row.message);
        EXPECT_EQ(refusal.offset, row.offset);
        EXPECT_EQ(refusal.at.line, row.line);
        EXPECT_EQ(refusal.at.column, row.column);
    }

    // The file a read of nothing leaves.
    const engine::XmlParseResult none = engine::PugiXmlDocument::Parse(std::string_view());
    ASSERT_TRUE(none.Refusal());
    EXPECT_EQ(none.Refusal()->message, "not well-formed XML: no text");
}

// An element of a document read from any encoding stands where it stands in
// the UTF-8 text: the mark and the wider code units count for nothing.
TEST(XmlParseResult, PlacesAreTheSameInEveryEncoding)
{
    const std::u32string text = U"<Profiles>\n  <P>\u00E9\U0001F600<Q/></P></Profiles>";
    struct Form {
        std::string bytes;
        pugi::xml_encoding encoding;
    };
    const Form forms[] = {
        {"<Profiles>\n  <P>\xC3\xA9\xF0\x9F\x98\x80<Q/></P></Profiles>", pugi::encoding_utf8},
        {Wide(text, 2, false, true), pugi::encoding_utf16_le},
        {Wide(text, 2, true, false), pugi::encoding_utf16_be},
        {Wide(text, 4, false, false), pugi::encoding_utf32_le},
        {Wide(text, 4, true, true), pugi::encoding_utf32_be},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.encoding);
        const engine::XmlParseResult result = engine::PugiXmlDocument::Parse(form.bytes);
        ASSERT_NE(result.Document(), nullptr);
        EXPECT_FALSE(result.Refusal());
        EXPECT_EQ(result.Encoding(), form.encoding);
        EXPECT_EQ(result.Text(), forms[0].bytes);
        engine::PugiXmlDocument& document = *result.Document();
        const XmlNode p = document.FindChild(document.FindChild(document.GetRoot(), "Profiles"), "P");
        const std::ptrdiff_t q = document.SourceOffset(document.FindChild(p, "Q"));
        EXPECT_EQ(q, 23);
        EXPECT_EQ(document.TextOffset(p), 16);
        const engine::LineColumn at = result.At(static_cast<std::size_t>(q - 1));
        EXPECT_EQ(at.line, 2u);
        EXPECT_EQ(at.column, 8u);
    }
}

// A wide text's UTF-8 form is pugixml's own conversion, byte for byte, also
// where a code unit is no character: the text pugixml holds for <a> is the
// UTF-8 form's.
TEST(XmlParseResult, WideTextReadsAsPugixmlConvertsIt)
{
    struct Row {
        const char* name;
        std::u32string units;  // in <a>
        std::u32string after;  // past </a>, where a text may be cut
        int unit;
        bool bigEndian;
        pugi::xml_encoding encoding;
    };
    const Row rows[] = {
        {"a surrogate pair", U"x\xD83D\xDE00", U"", 2, false, pugi::encoding_utf16_le},
        {"a lone high surrogate", U"\xD800x\xD800\xD83D\xDE00", U"", 2, true, pugi::encoding_utf16_be},
        {"a lone low surrogate", U"\xDC00x", U"", 2, false, pugi::encoding_utf16_le},
        {"a high surrogate last", U"x", U"\xD800", 2, false, pugi::encoding_utf16_le},
        {"numbers beyond Unicode", U"\x110000x\xFFFFFFFF\x1F600", U"", 4, false, pugi::encoding_utf32_le},
        {"a surrogate's number", U"\xD800x", U"", 4, true, pugi::encoding_utf32_be},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string bytes = Units(U"<a>" + row.units + U"</a>" + row.after, row.unit, row.bigEndian);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_buffer(bytes.data(), bytes.size()));
        const std::string converted = std::string("<a>") + document.child("a").child_value() + "</a>";
        EXPECT_EQ(engine::WideToUtf8(bytes, row.encoding), converted);
        // A code unit cut by the end is left out.
        EXPECT_EQ(
            engine::WideToUtf8(bytes + std::string(static_cast<std::size_t>(row.unit - 1), '<'), row.encoding),
            converted);
    }
    // A byte-order mark stands in front, as U+FEFF.
    EXPECT_EQ(engine::WideToUtf8(Wide(U"<a/>", 2, false, true), pugi::encoding_utf16_le), "\xEF\xBB\xBF<a/>");
    EXPECT_EQ(engine::WideMarkBytes(Wide(U"<a/>", 4, true, true), pugi::encoding_utf32_be), 3u);
    EXPECT_EQ(engine::WideMarkBytes(Wide(U"<a/>", 4, true, false), pugi::encoding_utf32_be), 0u);
}

}  // namespace
