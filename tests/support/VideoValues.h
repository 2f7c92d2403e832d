// Video value sets in tests: one that no value set holds, and how a failed
// comparison prints one, field by field under the record's member names.
#pragma once

#include <ostream>

#include "record/ValueSets.h"

// Video values that no value set holds, every limit broken, so that fields
// detection left alone are told apart from fields it wrote.
// clang-format off
inline constexpr VideoValueSet kUntouchedVideo{.resolution = 1, .depth32 = false, .refreshRate = 75, .vsync = true, .antialias = 9, .texAnisotropy = 99, .detailedObjects = false, .doDrawDist = 99, .textureQuality = 7, .lightmapQuality = 7, .textureCompression = false, .bumpMapping = false, .waterReflections = false, .eyeCandy = true};
// clang-format on

void PrintTo(const VideoValueSet& video, std::ostream* os);
