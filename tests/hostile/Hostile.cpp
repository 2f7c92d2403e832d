#include "tests/hostile/Hostile.h"

Record DetectedRecord()
{
    Record record{kProfileBase, kDefaultAudio};
    record.video.doDrawDist = 41;
    return record;
}

std::string ProfileList(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Profiles>" + body + "</Profiles>\n";
}

void HostileTest::ExpectStartAndSaveRoundTrip(const Record& expected)
{
    auto config = Construct();
    EXPECT_EQ(RecordOf(*config), expected);
    EXPECT_EQ(config->SaveConfig(), 0);
    config.reset();
    ASSERT_TRUE(fs::is_regular_file(ConfigFile()));
    auto again = Construct();
    EXPECT_EQ(RecordOf(*again), expected);
}
