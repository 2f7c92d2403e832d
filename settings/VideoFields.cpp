#include "settings/VideoFields.h"

void CConfigData::SetVideo(const VideoValueSet& values)
{
    ForEachVideoField([&](const auto& field) { this->*field.member = values.*field.value; });
}

VideoValueSet VideoOf(const CConfigData& config)
{
    VideoValueSet video{};
    ForEachVideoField([&](const auto& field) { video.*field.value = config.*field.member; });
    return video;
}
