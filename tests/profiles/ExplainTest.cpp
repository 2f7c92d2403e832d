// The explanation against detection itself: for every profile of the shipped
// database, and for the fallback, the record explain prints is the record
// detection leaves, and replaying the steps it lists gives that record.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/profiles/Explain.h"
#include "detect/ParseUnsigned.h"
#include "detect/ProfileKeys.h"
#include "detect/TextReceiver.h"
#include "libs/engine/Factory.h"
#include "settings/VideoFields.h"
#include "tests/detect/DetectFixture.h"

namespace {

using json = nlohmann::ordered_json;

// Sets the record's field of that member name, as the explanation names it.
void Set(VideoValueSet& record, const std::string& name, const json& value)
{
    bool found = false;
    ForEachVideoField([&]<typename T>(const VideoField<T>& field) {
        if (name != field.name) return;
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

std::string Shipped()
{
    std::ifstream file(CONFIG_SHIPPED_PROFILES, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct Adapter {
    std::uint32_t vendor = 0, device = 0;
    std::string description;
};

// One adapter per profile that its ids reach: the first pair of its list no
// earlier profile lists.
std::vector<Adapter> AdaptersByIds(const std::string& xml)
{
    IEngineFactory* factory = engine::NewFactory();
    IXmlDocument* document = factory->ParseXml(xml.data(), static_cast<std::uint32_t>(xml.size()), 0);
    std::vector<Adapter> adapters;
    std::set<std::pair<std::uint32_t, std::uint32_t>> taken;
    const XmlNode profiles = document->FindChild(document->GetRoot(), "Profiles");
    for (std::uint32_t i = 0; i < document->GetChildCount(profiles); ++i) {
        const XmlNode profile = document->GetChild(profiles, i);
        const XmlNode vendor = document->FindChild(profile, "Vendor");
        const XmlNode model = document->FindChild(profile, "Model");
        std::int32_t vendorId = 0;
        if (!vendor || !model || !document->GetInt(vendor, &vendorId, 10)) continue;
        CTextReceiver list;
        document->GetText(model, &list);
        bool found = false;
        ForEachModelToken(list.m_text, [&](const std::string& token) {
            std::uint32_t device = 0;
            if (!ParseUnsigned(token.c_str(), 16, &device)) return false;
            const bool fresh = taken.insert({static_cast<std::uint32_t>(vendorId), device}).second;
            if (fresh && !found) adapters.push_back({static_cast<std::uint32_t>(vendorId), device, ""});
            found = found || fresh;
            return true;
        });
    }
    document->Release();
    factory->Release();
    return adapters;
}

TEST_F(DetectTest, ExplainedRecordIsTheDetectedRecordForEveryShippedProfile)
{
    const std::string xml = Shipped();
    IXmlDocument* document = Parse(xml);
    std::vector<Adapter> adapters = AdaptersByIds(xml);
    // Profiles that only their pattern reaches, and an adapter nothing knows.
    for (const char* description :
         {"llvmpipe (LLVM 15.0.6, 256 bits)", "Intel(R) Arc(TM) A770 Graphics", "nouveau NV173",
          "AMD Radeon RX 9070", "Intel(R) Graphics", "Some Unknown Adapter"})
        adapters.push_back({0x1234, 0x1111, description});
    renderer.maxAntialias16 = 2;
    renderer.maxAntialias32 = 4;
    renderer.maxAnisotropy = 8;

    std::set<std::string> applied;
    bool fallback = false;
    for (const Adapter& a : adapters) {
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

            const json e = Explain(xml, "profiles.xml", &renderer);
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
    const json e = Explain(xml, "profiles.xml", &renderer);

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

TEST_F(DetectTest, ExplainsAnErrorThatStopsDetectionAsTheProgramMeetsIt)
{
    renderer.vendorId = 1;
    renderer.description = std::string(254, 'a') + "b";
    const json e = Explain(ProfileListText("<P><Search>(a+)+$</Search><DODistance>41</DODistance></P>"),
                           "profiles.xml", &renderer);
    EXPECT_TRUE(e.contains("error"));
    EXPECT_EQ(e["namePass"]["profiles"][0]["outcome"], "the search gave up");
    EXPECT_EQ(RecordOf(e["detected"]), kDefaultVideo);
}

}  // namespace
