// The explanation as a maintainer reads it: the answer (the profile, why,
// and what OK writes) before the steps that led to it, and patterns short
// enough to read in a line, whole in the JSON.
#include <sstream>
#include <string>

#include "tests/detect/DetectFixture.h"
#include "tools/profiles/explain/Explain.h"
#include "tools/profiles/explain/ExplainJson.h"
#include "tools/profiles/explain/ExplainText.h"

namespace {

std::string TextOf(const explain::Explanation& e)
{
    std::ostringstream out;
    PrintExplanation(out, e);
    return out.str();
}

TEST_F(DetectTest, TextGivesTheAnswerBeforeTheSteps)
{
    const std::string byIds = ProfileListText(
        "\n<A><Search>fake</Search></A>\n<B><Vendor>4318</Vendor><Model>322</Model><Resolution>1</Resolution></"
        "B>");
    const struct {
        const char* name;
        std::string xml;
        std::string description;
        bool modes;
        std::string answer;  // the first line, or its start
    } cases[] = {
        {"by ids", byIds, "Fake Adapter", true, "Answer: B at 4:1, which lists vendor 0x10de device 0x0322\n"},
        {"by name",
         ProfileListText("\n<A><Vendor>4318</Vendor><Model>1</Model></A>\n<B><Search>fake</Search></B>"),
         "Fake Adapter", true,
         "Answer: B at 4:1, whose Search pattern matches the description \"fake adapter\"\n"},
        {"fallback", ProfileListText("\n<A><Search>other</Search></A>"), "Fake Adapter", true,
         "Answer: the fallback settings: no profile lists vendor 0x10de device 0x0322 and no Search pattern "
         "matches the description \"fake adapter\"\n"},
        {"stopped", ProfileListText("<P><Search>(a+)+$</Search></P>"), std::string(254, 'a') + "b", true,
         "Answer: the construction defaults: detection stopped ("},
        {"refused", "<Profiles>\n  <P></Q></Profiles>", "Fake Adapter", true,
         "Answer: the construction defaults: detection changes nothing (not well-formed XML: "},
        {"no modes", byIds, "Fake Adapter", false,
         "Answer: B at 4:1, which lists vendor 0x10de device 0x0322; the adapter offers none of the game's "
         "screen modes, so the program ends and stores nothing\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        renderer.description = c.description;
        renderer.rates = {};
        if (c.modes) renderer.OfferAllModes({60});
        const std::string text = TextOf(Explain(c.xml, "profiles.xml", &renderer));
        EXPECT_EQ(text.rfind(c.answer, 0), 0u) << text;
        // What OK writes comes right after the answer, the steps after it.
        const std::size_t keys = text.find("\nconfig.ini [Video], construction defaults -> what OK writes\n");
        const std::size_t adapter = text.find("\nAdapter\n");
        ASSERT_NE(adapter, std::string::npos) << text;
        if (!c.modes) {
            EXPECT_EQ(keys, std::string::npos) << text;
            continue;
        }
        EXPECT_EQ(keys, text.find('\n')) << text;
        EXPECT_LT(keys, adapter) << text;
        EXPECT_LT(adapter, text.find("\nDatabase profiles.xml\n")) << text;
    }
    // The record is the one detection ended with.
    renderer.description = "Fake Adapter";
    renderer.OfferAllModes({60});
    EXPECT_NE(TextOf(Explain(byIds, "profiles.xml", &renderer))
                  .find("what OK writes\n  XRes, YRes            800x600 (mode 0) -> 1024x768 (mode 1)\n"),
              std::string::npos);
}

// A pattern past a line's width is cut between characters, and never right
// after a backslash, which would read as escaping the closing quote.
TEST_F(DetectTest, TextShortensLongPatternsAndJsonKeepsThemWhole)
{
    std::string wide;
    for (int i = 0; i < 47; ++i)
        wide += "\xc3\xa9";  // é: two bytes, one character
    const std::string escaped = wide + "\\b" + std::string(250, 'z');
    const std::string plain(64, 'q');
    const std::string xml =
        ProfileListText("\n<A><Search>" + escaped + "</Search></A>\n<B><Search>" + plain + "</Search></B>");
    const explain::Explanation e = Explain(xml, "profiles.xml", &renderer);

    const std::string text = TextOf(e);
    EXPECT_NE(text.find("  3:1 A \"" + wide + "\"... (299 characters): no match\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  4:1 B \"" + plain + "\": no match\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("zzzz"), std::string::npos) << text;

    EXPECT_EQ(ExplanationJson(e).at("namePass").at("profiles").at(0).at("pattern"), escaped);
}

}  // namespace
