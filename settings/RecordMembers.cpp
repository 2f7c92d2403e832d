#include "settings/RecordMembers.h"

namespace {

template <typename Members, typename Set>
void Copy(const Members& members, const Set& values, CConfigData& config)
{
    std::apply([&](const auto&... pair) { ((config.*pair.member = values.*pair.value), ...); }, members);
}

template <typename Set, typename Members>
Set ValuesOf(const Members& members, const CConfigData& config)
{
    Set values{};
    std::apply([&](const auto&... pair) { ((values.*pair.value = config.*pair.member), ...); }, members);
    return values;
}

}  // namespace

void CConfigData::SetVideo(const VideoValueSet& values)
{
    Copy(kVideoMembers, values, *this);
}

void CConfigData::SetAudio(const AudioValueSet& values)
{
    Copy(kAudioMembers, values, *this);
}

VideoValueSet VideoOf(const CConfigData& config)
{
    return ValuesOf<VideoValueSet>(kVideoMembers, config);
}

AudioValueSet AudioOf(const CConfigData& config)
{
    return ValuesOf<AudioValueSet>(kAudioMembers, config);
}
