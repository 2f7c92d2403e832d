// A profile element applied to the video settings: the profile base, the
// thirteen setting elements with their limits, and the "Memory" elements that
// fit.
#include <cstdint>
#include <functional>
#include <string>

#include "tests/detect/DetectFixture.h"

namespace {

struct Case {
    const char* name;
    const char* profile;                           // children of the profile element
    std::uint64_t memory;                          // what the renderer reports
    std::function<void(VideoValueSet&)> expected;  // changes to the profile base
};

const Case kCases[] = {
    {"no children gives the profile base", "", 128, [](VideoValueSet&) {}},
    {"resolution 5 gives 2", "<Resolution>5</Resolution>", 128, [](VideoValueSet& v) { v.resolution = 2; }},
    {"resolution -1 gives 2", "<Resolution>-1</Resolution>", 128, [](VideoValueSet& v) { v.resolution = 2; }},
    {"resolution that is no number stays 0", "<Resolution>high</Resolution>", 128, [](VideoValueSet&) {}},
    {"numbers are capped at their limits",
     "<DODistance>70</DODistance><TextureQuality>3</TextureQuality>"
     "<LightmapQuality>7</LightmapQuality><TexAnisotropy>16</TexAnisotropy>",
     128,
     [](VideoValueSet& v) {
         v.doDrawDist = 50;
         v.textureQuality = 1;
         v.lightmapQuality = 2;
         v.texAnisotropy = 8;
     }},
    {"negative numbers count as larger than any limit",
     "<DODistance>-5</DODistance><TexAnisotropy>-1</TexAnisotropy>", 128,
     [](VideoValueSet& v) {
         v.doDrawDist = 50;
         v.texAnisotropy = 8;
     }},
    {"a number the document refuses leaves the field",
     "<DODistance>far</DODistance><DetailedObjects>maybe</DetailedObjects>", 128, [](VideoValueSet&) {}},
    {"antialiasing capped for 32-bit colour", "<Antialiasing>5</Antialiasing>", 128,
     [](VideoValueSet& v) { v.antialias = 4; }},
    {"antialiasing within the 32-bit limit", "<Antialiasing>3</Antialiasing>", 128,
     [](VideoValueSet& v) { v.antialias = 3; }},
    {"a repeated element counts the first time", "<DODistance>10</DODistance><DODistance>40</DODistance>", 128,
     [](VideoValueSet& v) { v.doDrawDist = 10; }},
    {"memory element overrides only what it names",
     "<DODistance>40</DODistance><EyeCandy>1</EyeCandy>"
     "<Memory size='128'><DODistance>10</DODistance></Memory>",
     128,
     [](VideoValueSet& v) {
         v.doDrawDist = 10;
         v.eyeCandy = true;
     }},
    {"two matching memory elements, the later one wins",
     "<Memory size='&lt;256'><DODistance>10</DODistance><EyeCandy>1</EyeCandy></Memory>"
     "<Memory size='128'><DODistance>20</DODistance></Memory>",
     128,
     [](VideoValueSet& v) {
         v.doDrawDist = 20;
         v.eyeCandy = true;
     }},
    {"'<64' applies at 70", "<Memory size='&lt;64'><VSync/></Memory>", 70,
     [](VideoValueSet& v) { v.vsync = true; }},
    {"'<64' does not apply at 71", "<Memory size='&lt;64'><VSync/></Memory>", 71, [](VideoValueSet&) {}},
    {"'128' applies at 116", "<Memory size='128'><VSync/></Memory>", 116,
     [](VideoValueSet& v) { v.vsync = true; }},
    {"'128' does not apply at 115", "<Memory size='128'><VSync/></Memory>", 115, [](VideoValueSet&) {}},
    {"'128' applies at 140", "<Memory size='128'><VSync/></Memory>", 140,
     [](VideoValueSet& v) { v.vsync = true; }},
    {"'128' does not apply at 141", "<Memory size='128'><VSync/></Memory>", 141, [](VideoValueSet&) {}},
    {"' 128' is accepted", "<Memory size=' 128'><VSync/></Memory>", 128, [](VideoValueSet& v) { v.vsync = true; }},
    {"unusable sizes are skipped",
     "<Memory size='128 '><VSync/></Memory><Memory size='128MB'><VSync/></Memory>"
     "<Memory size=''><VSync/></Memory><Memory><VSync/></Memory>"
     "<Memory size='&lt;'><VSync/></Memory>",
     128, [](VideoValueSet&) {}},
    {"a nested memory element is never applied",
     "<Memory size='1000'><Memory size='128'><VSync/></Memory></Memory>", 128, [](VideoValueSet&) {}},
    {"no video memory turns every memory element off",
     "<Memory size='&lt;64'><VSync/></Memory><Memory size='0'><EyeCandy>1</EyeCandy></Memory>", 0,
     [](VideoValueSet&) {}},
};

// "16bit" decides the colour depth, and with it the antialiasing limit asked
// for afterwards.
const Case kColourDepthCases[] = {
    {"every element", R"(
        <Resolution>1</Resolution><16bit/><VSync/><Antialiasing>1</Antialiasing>
        <DetailedObjects>0</DetailedObjects><DODistance>40</DODistance>
        <TextureQuality>1</TextureQuality><TexAnisotropy>4</TexAnisotropy>
        <LightmapQuality>1</LightmapQuality><TextureCompression>0</TextureCompression>
        <BumpMapping>0</BumpMapping><WaterReflections>0</WaterReflections>
        <EyeCandy>1</EyeCandy><RefreshRate>85</RefreshRate><Unknown>3</Unknown>)",
     128,
     [](VideoValueSet& v) {
         v = {.resolution = 1,
              .depth32 = false,
              .refreshRate = 0,
              .vsync = true,
              .antialias = 1,
              .texAnisotropy = 4,
              .detailedObjects = false,
              .doDrawDist = 40,
              .textureQuality = 1,
              .lightmapQuality = 1,
              .textureCompression = false,
              .bumpMapping = false,
              .waterReflections = false,
              .eyeCandy = true};
     }},
    {"presence counts, not content", "<16bit>0</16bit><VSync></VSync>", 128,
     [](VideoValueSet& v) {
         v.depth32 = false;
         v.vsync = true;
     }},
    {"antialiasing capped for 16-bit colour", "<16bit/><Antialiasing>3</Antialiasing>", 128,
     [](VideoValueSet& v) {
         v.depth32 = false;
         v.antialias = 2;
     }},
    {"memory adding 16bit does not recap antialiasing",
     "<Antialiasing>4</Antialiasing><Memory size='128'><16bit/></Memory>", 128,
     [](VideoValueSet& v) {
         v.antialias = 4;
         v.depth32 = false;
     }},
};

class ApplyProfileTest : public DetectTest {
protected:
    // Applies the one profile of "<Profiles><P>children</P></Profiles>".
    void Apply(const std::string& children)
    {
        IXmlDocument* document = ProfileList("<P>" + children + "</P>");
        ASSERT_NE(document, nullptr);
        const XmlNode profiles = document->FindChild(document->GetRoot(), "Profiles");
        detect::ApplyProfile(document, document->GetChild(profiles, 0), &renderer, video);
    }

    template <std::size_t N>
    void Check(const Case (&cases)[N])
    {
        renderer.maxAntialias16 = 2;
        renderer.maxAntialias32 = 4;
        renderer.maxAnisotropy = 8;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            renderer.videoMemoryMiB = c.memory;
            video = kUntouchedVideo;
            Apply(c.profile);
            VideoValueSet expected = kProfileBase;
            c.expected(expected);
            EXPECT_EQ(video, expected);
        }
    }
};

TEST_F(ApplyProfileTest, ProfilesGiveTheirRecords)
{
    Check(kCases);
}

TEST_F(ApplyProfileTest, SixteenBitColourAndTheAntialiasingLimit)
{
    Check(kColourDepthCases);
}

TEST_F(ApplyProfileTest, AsksForALimitOnlyWhenItsElementIsRead)
{
    Apply("<VSync/><DODistance>10</DODistance>");
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{"GetVideoMemory"}));

    renderer.calls.clear();
    Apply("<Antialiasing>0</Antialiasing><TexAnisotropy>x</TexAnisotropy>");
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{"GetMaxAntialias(32)", "GetVideoMemory"}));
}

}  // namespace
