// The record's screen-mode queries, which the Video page asks, handed on to
// the queries over the renderer that the profile database tool shares. In a
// file of their own, so that a test can stand in for them at the link.
#include "settings/ConfigData.h"

bool CConfigData::IsModeSupported(std::int32_t resolution, bool depth32)
{
    return ::IsModeSupported(m_pRenderer, resolution, depth32);
}

void CConfigData::GetRefreshRates(std::int32_t resolution, bool depth32, RateList& rates)
{
    ::GetRefreshRates(m_pRenderer, resolution, depth32, rates);
}
