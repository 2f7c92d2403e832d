// The explanation against detection itself: for every profile of the shipped
// database, and for the fallback, the record explain prints is the record
// detection leaves, and replaying the steps it lists gives that record.
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/profiles/JsonMember.h"
#include "tools/profiles/explain/Explain.h"
#include "tools/profiles/explain/ExplainJson.h"
#include "tools/profiles/explain/ExplainText.h"
#include "record/RecordFields.h"
#include "tests/detect/DetectFixture.h"
#include "tests/support/ShippedAdapters.h"

namespace {

using json = nlohmann::ordered_json;

// Sets the record's field of that member name, as the explanation names it.
void Set(VideoValueSet& record, const std::string& name, const json& value)
{
    bool found = false;
    ForEachVideoField([&]<typename T>(const VideoField<T>& field) {
        if (name != field.jsonKey) return;
        record.*field.value = value.get<T>();
        found = true;
    });
    if (!found) ADD_FAILURE() << "no field " << name;
}

VideoValueSet RecordOf(const json& fields)
{
    VideoValueSet record{};
    for (const auto& [name, value] : fields.items())
        Set(record, name, value);
    return record;
}

// The record the steps of the explanation lead to from its "before".
VideoValueSet Replay(const json& e)
{
    VideoValueSet record = RecordOf(e["before"]);
    if (e.contains("fallback")) return kFallbackVideo;
    if (!e.contains("applied")) return record;
    record = kProfileBase;
    for (const json& step : e["applied"]["steps"])
        if (step["kind"] == "setting") Set(record, step["field"], step["stored"]);
    return record;
}

TEST_F(DetectTest, ExplainedRecordIsTheDetectedRecordForEveryShippedProfile)
{
    const std::string xml = ShippedProfilesText();
    IXmlDocument* document = Parse(xml);
    renderer.maxAntialias16 = 2;
    renderer.maxAntialias32 = 4;
    renderer.maxAnisotropy = 8;

    std::set<std::string> applied;
    bool fallback = false;
    for (const ShippedAdapter& a : ShippedAdapters()) {
        // Below, within and above the shipped "Memory" sizes, and unknown.
        for (std::uint64_t memory : {0, 16, 35, 64, 141, 300, 600, 8192}) {
            SCOPED_TRACE(testing::Message() << std::hex << a.vendor << ':' << a.device << ' ' << a.description
                                            << std::dec << ' ' << memory << " MiB");
            renderer.vendorId = a.vendor;
            renderer.deviceId = a.device;
            renderer.description = a.description;
            renderer.videoMemoryMiB = memory;

            video = kDefaultVideo;
            ASSERT_TRUE(detect::DetectSettings(document, &renderer, video));
            const VideoValueSet detected = video;

            const json e = ExplanationJson(Explain(xml, "profiles.xml", &renderer));
            EXPECT_EQ(RecordOf(e["detected"]), detected);
            EXPECT_EQ(Replay(e), detected);
            if (e.contains("applied")) applied.insert(e["applied"]["profile"].get<std::string>());
            fallback = fallback || e.contains("fallback");
        }
    }
    EXPECT_TRUE(fallback);
    // Every profile of the database was reached.
    EXPECT_EQ(applied.size(), document->GetChildCount(document->FindChild(document->GetRoot(), "Profiles")));
}

TEST_F(DetectTest, ExplainsEachStepInOrder)
{
    const std::string xml = ProfileListText(
        "\n<A><Vendor>4318</Vendor><Model>1, zz, 322</Model><Search>adapter (</Search></A>"
        "\n<B><Search>fake</Search><16bit/><Antialiasing>3</Antialiasing>"
        "<Memory size='&lt;64'><VSync/></Memory><Memory size='128'><DODistance>70</DODistance></Memory></B>");
    renderer.maxAntialias16 = 2;
    renderer.maxAntialias32 = 4;
    renderer.videoMemoryMiB = 128;
    const json e = ExplanationJson(Explain(xml, "profiles.xml", &renderer));

    const json& identity = e["identityPass"]["profiles"];
    ASSERT_EQ(identity.size(), 2u);
    EXPECT_EQ(identity[0]["outcome"], "the Model list ended at a token that is no number");
    EXPECT_EQ(identity[0]["token"], " zz");
    EXPECT_EQ(identity[0]["line"], 3);
    EXPECT_EQ(identity[1]["outcome"], "no Vendor");

    const json& names = e["namePass"]["profiles"];
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0]["outcome"], "does not compile");
    EXPECT_NE(names[0]["error"].get<std::string>().find("parenthesis"), std::string::npos);
    EXPECT_EQ(names[1]["outcome"], "matched");
    EXPECT_EQ(e["applied"]["profile"], "B");

    std::vector<std::string> steps;
    for (const json& s : e["applied"]["steps"])
        steps.push_back(s["kind"] == "setting" ? s["element"].get<std::string>() + "=" + s["stored"].dump()
                        : s["kind"] == "memory"
                            ? s["size"].get<std::string>() + " " + s["outcome"].get<std::string>()
                            : "memory " + s["amount"].dump());
    EXPECT_EQ(steps, (std::vector<std::string>{"16bit=false", "Antialiasing=2", "memory 128", "<64 does not apply",
                                               "128 applies", "DODistance=50"}));
    EXPECT_EQ(e["applied"]["steps"][1]["value"], 3);
    EXPECT_EQ(e["applied"]["steps"][1]["limit"], 2);
}

// A setting element whose text is no number is not read: the field keeps
// what it had, and the explanation gives what it stores, no value read and
// no limit; the element read beside it gives both.
TEST_F(DetectTest, AnElementThatWasNotReadHasNoValueRead)
{
    renderer.maxAnisotropy = 8;
    const json e = ExplanationJson(Explain(
        ProfileListText(
            "<P><Search>fake</Search><Antialiasing>many</Antialiasing><TexAnisotropy>4</TexAnisotropy></P>"),
        "profiles.xml", &renderer));
    const json steps = Member(e, "/applied/steps");
    ASSERT_GE(steps.size(), 2u) << steps;
    const json unread = Member(steps, "/0");
    EXPECT_EQ(Member(unread, "/read"), false);
    EXPECT_FALSE(unread.contains("value")) << unread;
    EXPECT_FALSE(unread.contains("limit")) << unread;
    EXPECT_EQ(Member(unread, "/stored"), kProfileBase.antialias);
    EXPECT_EQ(Member(steps, "/1/read"), true);
    EXPECT_EQ(Member(steps, "/1/value"), 4);
    EXPECT_EQ(Member(steps, "/1/limit"), 8);
}

TEST_F(DetectTest, ExplainsAnErrorThatStopsDetectionAsTheProgramMeetsIt)
{
    renderer.vendorId = 1;
    renderer.description = std::string(254, 'a') + "b";
    const json e = ExplanationJson(Explain(
        ProfileListText("<P><Search>(a+)+$</Search><DODistance>41</DODistance></P>"), "profiles.xml", &renderer));
    EXPECT_TRUE(e.contains("error"));
    EXPECT_EQ(e["namePass"]["profiles"][0]["outcome"], "the search gave up");
    EXPECT_EQ(RecordOf(e["detected"]), kDefaultVideo);
}

// The text a maintainer reads: a value the adapter capped says so and one it
// did not says nothing; the name pass lists only profiles with a pattern;
// the page's adjustment and the keys OK writes follow; a description's
// control bytes reach the terminal as text.
TEST_F(DetectTest, TextSaysWhatWasCappedAndWhatTheProgramStores)
{
    const std::string xml = ProfileListText(
        "\n<A><Vendor>4318</Vendor><Model>1</Model></A>"
        "\n<B><Vendor>4318</Vendor></B>"
        "\n<C><Search>fake</Search><Antialiasing>3</Antialiasing><TexAnisotropy>4</TexAnisotropy>"
        "<DODistance>70</DODistance></C>");
    renderer.description = "Fake\x1b[2J\x07 Adapter";
    renderer.OfferAllModes({60});
    renderer.maxAntialias16 = renderer.maxAntialias32 = 2;
    renderer.maxAnisotropy = 8;
    std::ostringstream out;
    PrintExplanation(out, Explain(xml, "profiles.xml", &renderer));
    const std::string text = out.str();

    for (const char* line : {
             "  description \"Fake\\x1b[2J\\x07 Adapter\"\n",
             "Name pass, description \"fake\\x1b[2j\\x07 adapter\"\n  5:1 C \"fake\": matched\nApplied",
             " Antialiasing \"3\": Antialias = 2 (4X) (read 3, capped at 2)\n",
             " TexAnisotropy \"4\": TexAnisotropy = 4\n",
             " DODistance \"70\": DODrawDist = 50 (read 70, capped at 50)\n",
             "Video page, as it opens:\n  Antialias 2 (4X) -> 1 (2X): above the greatest level the adapter offers "
             "at "
             "that depth (1)\n",
             "  Antialias             0 (off) -> 1 (2X)\n",
             "  DODrawDist            30 (detailed objects on) -> 50 (detailed objects on)\n",
         })
        EXPECT_NE(text.find(line), std::string::npos) << "no line " << line << " in\n" << text;
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
}

}  // namespace
