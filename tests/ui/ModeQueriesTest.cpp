// The Video page asks the record for the screen modes: it offers the modes,
// depths and rates CConfigData's IsModeSupported and GetRefreshRates answer,
// which this test stands in for, answering otherwise than the renderer.
#include <cstdint>
#include <string>
#include <vector>

#include "settings/ConfigData.h"
#include "tests/ui/VideoPageFixture.h"
#include "ui/VideoPageIds.h"

namespace {

// The record's answers: 1280x1024 is refused at 32 bits, whatever the
// renderer says, and 1024x768 has 100 Hz besides the renderer's rates.
bool RecordHasMode(std::int32_t resolution, bool depth32)
{
    return !(resolution == 2 && depth32);
}

}  // namespace

bool CConfigData::IsModeSupported(std::int32_t resolution, bool depth32)
{
    return RecordHasMode(resolution, depth32) && ::IsModeSupported(m_pRenderer, resolution, depth32);
}

void CConfigData::GetRefreshRates(std::int32_t resolution, bool depth32, RateList& rates)
{
    rates.clear();
    if (!RecordHasMode(resolution, depth32)) return;
    ::GetRefreshRates(m_pRenderer, resolution, depth32, rates);
    if (resolution == 1) rates.push_back(100);
}

namespace {

using Strings = std::vector<std::string>;

TEST_F(VideoPageTest, ModesDepthsAndRatesAreTheRecordsAnswers)
{
    Offer({{{}, {}}, {{60}, {60}}, {{}, {60}}});  // 1280x1024 at 32 bits only
    config->m_nResolution = 1;
    config->m_bDepth32 = true;
    config->m_nRefreshRate = 100;
    RunAndPressOK([&](VideoPageView& page) {
        EXPECT_EQ(page.Items(IDC_RESOLUTION), (Strings{"1024x768"}));
        EXPECT_EQ(page.Items(IDC_REFRESH_RATE), (Strings{"(по умолчанию)", "60", "100"}));
        EXPECT_EQ(page.Selected(IDC_REFRESH_RATE), "100");
        EXPECT_TRUE(page.Enabled(IDC_DEPTH16));
        EXPECT_TRUE(page.Enabled(IDC_DEPTH32));
    });
    EXPECT_EQ(config->m_nRefreshRate, 100);
}

}  // namespace
