// The settings record as values, for comparing it at once and printing it
// when a comparison fails; free of the test framework.
#pragma once

#include <ostream>

#include "settings/ConfigData.h"
#include "settings/RecordMembers.h"
#include "tests/support/VideoValues.h"

// The whole settings record.
struct Record {
    VideoValueSet video;
    AudioValueSet audio;

    bool operator==(const Record&) const = default;
};
inline constexpr Record kDefaults{kDefaultVideo, kDefaultAudio};

Record RecordOf(const CConfigData& config);
void PutRecord(CConfigData& config, const Record& record);

void PrintTo(const Record& record, std::ostream* os);
