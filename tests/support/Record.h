// The settings record as values, for comparing it at once and printing it
// when a comparison fails. Free of the test framework, so that the fuzz
// targets use it too.
#pragma once

#include <ostream>

#include "settings/ConfigData.h"

// The whole settings record.
struct Record {
    VideoValueSet video;
    AudioValueSet audio;

    bool operator==(const Record&) const = default;
};
inline constexpr Record kDefaults{kDefaultVideo, kDefaultAudio};

VideoValueSet VideoOf(const CConfigData& config);
Record RecordOf(const CConfigData& config);
void PutRecord(CConfigData& config, const Record& record);

void PrintTo(const VideoValueSet& video, std::ostream* os);
void PrintTo(const Record& record, std::ostream* os);
