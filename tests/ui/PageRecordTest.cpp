// The record the profile database tool says OK stores is the record the real
// Video page stores on OK, for every profile of the shipped database on the
// screens that change it: both depths, a 24-bit screen (32-bit modes only),
// 16 bits only, and one mode. Both come from the page's one computation
// (ui/VideoPageValues.h); what this holds is that the page's controls carry
// its values through unchanged, and that the tool asks it as the page does.
#include <string>

#include "record/RecordFields.h"
#include "tests/support/ShippedAdapters.h"
#include "tests/ui/VideoPageFixture.h"
#include "tools/profiles/explain/Explain.h"
#include "tools/profiles/explain/ExplainJson.h"
#include "tools/profiles/explain/ExplainText.h"

namespace {

using json = nlohmann::ordered_json;

VideoValueSet RecordOf(const json& fields)
{
    VideoValueSet record{};
    ForEachVideoField([&]<typename T>(const VideoField<T>& field) {
        record.*field.value = fields[field.jsonKey].template get<T>();
    });
    return record;
}

class PageRecordTest : public VideoPageTest {};

TEST_F(PageRecordTest, ExplainedRecordIsWhatOkStoresForEveryShippedProfile)
{
    const std::string xml = ShippedProfilesText();
    const struct {
        const char* name;
        std::vector<ModeRates> modes;
    } screens[] = {
        {"both depths", {{{60}, {60, 75}}, {{60}, {60, 75}}, {{60}, {60, 75}}}},
        {"24-bit screen", {{{}, {60}}, {{}, {60}}, {{}, {60}}}},
        {"16 bits only", {{{60}, {}}, {{60}, {}}, {{60}, {}}}},
        {"1024x768 only", {{}, {{60}, {60}}, {}}},
    };
    renderer.maxAntialias16 = 2;
    renderer.maxAntialias32 = 4;
    renderer.maxAnisotropy = 8;
    int compared = 0;
    for (const auto& screen : screens) {
        Offer(screen.modes);
        for (const ShippedAdapter& a : ShippedAdapters()) {
            for (std::uint64_t memory : {0, 64, 8192}) {
                SCOPED_TRACE(testing::Message() << screen.name << ", " << std::hex << a.vendor << ':' << a.device
                                                << ' ' << a.description << std::dec << ", " << memory << " MiB");
                renderer.vendorId = a.vendor;
                renderer.deviceId = a.device;
                renderer.description = a.description;
                renderer.videoMemoryMiB = memory;
                renderer.waterReflections = memory != 64;
                const json e = ExplanationJson(Explain(xml, "profiles.xml", &renderer));

                config->SetVideo(RecordOf(e["detected"]));
                ASSERT_EQ(RunAndPressOK(), IDOK);
                ASSERT_FALSE(e["after"].is_null());
                EXPECT_EQ(VideoOf(*config), RecordOf(e["after"]));
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 100);
}

}  // namespace
