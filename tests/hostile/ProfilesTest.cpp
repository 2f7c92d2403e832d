// profiles.xml as a broken tool or a hostile hand could leave it, read by
// the first start (no config.ini), which detects and then saves.
#include <functional>

#include "tests/hostile/Hostile.h"

namespace {

std::string Repeat(std::string_view text, std::size_t times)
{
    std::string out;
    out.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

constexpr std::size_t kDeep = 1'000'000;

struct ProfilesCase {
    const char* name;
    std::function<std::string()> text;  // made at test time: some are big
    std::function<void(FakeRenderer&)> adapter = [](FakeRenderer&) {};
    Record expected = DetectedRecord();
};

void PrintTo(const ProfilesCase& c, std::ostream* os)
{
    *os << c.name;
}

class HostileProfiles : public HostileTest, public ::testing::WithParamInterface<ProfilesCase> {};

TEST_P(HostileProfiles, FirstStartEndsWithTheDefinedRecord)
{
    GetParam().adapter(renderer);
    WriteProfiles(GetParam().text());
    ExpectStartAndSaveRoundTrip(GetParam().expected);
}

// Regular-expression search past the library's limits is an error that
// leaves detection; the start keeps the construction defaults.
const Record kUndetected = kDefaults;

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileProfiles,
    ::testing::Values(
        // "Memory" elements nested a million deep inside the matching profile:
        // only the outermost one is looked at.
        ProfilesCase{"DeepNestingInAProfile",
                     [] {
                         return ProfileList(
                             "<Match><Vendor>4318</Vendor><Model>322</Model><Memory size=\"128\">"
                             "<DODistance>41</DODistance>" +
                             Repeat("<Memory size=\"128\"><DODistance>7</DODistance>", kDeep - 1) +
                             Repeat("</Memory>", kDeep) + "</Match>");
                     }},
        // Nesting a million deep around the database: no "Profiles" on top.
        ProfilesCase{"DeepNestingAroundTheDatabase",
                     [] { return Repeat("<a>", kDeep) + ProfileList(kMatchingProfile) + Repeat("</a>", kDeep); },
                     [](FakeRenderer&) {}, kUndetected},
        // Entities are never expanded: "&lol9;" stays as written, which is no
        // model number, and the pattern still finds "adapter".
        ProfilesCase{"EntityExpansionBomb",
                     [] {
                         std::string dtd = "<!DOCTYPE Profiles [<!ENTITY lol0 \"lol\">";
                         for (int i = 1; i <= 9; ++i)
                             dtd += "<!ENTITY lol" + std::to_string(i) + " \"" +
                                    Repeat("&lol" + std::to_string(i - 1) + ";", 10) + "\">";
                         dtd += "]>";
                         return "<?xml version=\"1.0\"?>" + dtd +
                                "<Profiles><Bomb><Vendor>4318</Vendor><Model>&lol9;,322</Model>"
                                "<Memory size=\"&lol9;\"><DODistance>7</DODistance></Memory>"
                                "</Bomb><Bomb><Search>&lol9;|adapter</Search>"
                                "<DODistance>41</DODistance></Bomb></Profiles>";
                     }},
        // 100 MB: a note the size of a film before the one profile.
        ProfilesCase{
            "Huge",
            [] { return ProfileList("<Notes>" + std::string(100'000'000, 'x') + "</Notes>" + kMatchingProfile); }},
        // Bytes that are no UTF-8 pass through untouched, in the description
        // as in the patterns; a model list with them ends there.
        ProfilesCase{"InvalidUtf8",
                     [] {
                         return ProfileList(
                             "<P\xFF><Vendor>4318</Vendor><Model>\xFF\xFE,322</Model></P\xFF>"
                             "<P><Search>adapter \xC3x\xFF[\x80-\xFF]</Search>"
                             "<DODistance>41</DODistance></P>");
                     },
                     [](FakeRenderer& r) { r.description = "Fake Adapter \xC3x\xFF\xFE"; }},
        // Catastrophic backtracking, against the longest description a
        // renderer hands over (a Vulkan device name has at most 255 bytes)...
        ProfilesCase{"CatastrophicPattern",
                     [] { return ProfileList("<P><Search>(a+)+$</Search><DODistance>41</DODistance></P>"); },
                     [](FakeRenderer& r) { r.description = std::string(254, 'a') + "b"; }, kUndetected},
        // ...and against a description far longer than any.
        ProfilesCase{"CatastrophicPatternLongDescription",
                     [] { return ProfileList("<P><Search>(a+)+$</Search></P>"); },
                     [](FakeRenderer& r) { r.description = std::string(100'000, 'a') + "b"; }, kUndetected},
        // 100,000 profiles; only the last one matches, by its pattern.
        ProfilesCase{"HundredThousandProfiles",
                     [] {
                         return ProfileList(
                             Repeat("<P><Vendor>4318</Vendor><Model>1,2,3</Model>"
                                    "<Search>no such adapter</Search><DODistance>7</DODistance></P>",
                                    99'999) +
                             "<P><Search>fake adapter</Search><DODistance>41</DODistance></P>");
                     }},
        // "Model" lists of 100,000 tokens: empty ones only, then the device last.
        ProfilesCase{"HundredThousandModelTokens",
                     [] {
                         std::string models;
                         for (int i = 1; i < 100'000; ++i)
                             models += std::to_string(1000 + i) + ",";
                         return ProfileList("<P><Vendor>4318</Vendor><Model>" + Repeat(",", 100'000) +
                                            "</Model><DODistance>7</DODistance></P>"
                                            "<P><Vendor>4318</Vendor><Model>" +
                                            models + "322</Model><DODistance>41</DODistance></P>");
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
