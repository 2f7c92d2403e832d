// Hostile files through the program's own path: CConfigData built as the
// program builds it (real engine, fake adapter, link-time fakes of the module
// loader), detection when the settings file is unusable, then SaveConfig and
// a second start that reads back what was saved. Big inputs are generated at
// test time into the test's own game folder.
#pragma once

#include <string>

#include "tests/support/GameFolderTest.h"

// The record a start leaves when detection applies the test profile below.
Record DetectedRecord();

// A profile the fake adapter (vendor 4318, device 0x322, "Fake Adapter")
// matches by its identity; it sets one value apart from the profile base.
inline const std::string kMatchingProfile =
    "<Match><Vendor>4318</Vendor><Model>322</Model><DODistance>41</DODistance></Match>";

std::string ProfileList(const std::string& body);

class HostileTest : public GameFolderTest {
protected:
    fs::path ProfilesFile() const { return temp / "data/profiles.xml"; }
    void WriteProfiles(std::string_view text) { WriteFile(ProfilesFile(), text); }

    // Starts, checks the record, saves, starts again and checks that the
    // saved file gives the same record back.
    void ExpectStartAndSaveRoundTrip(const Record& expected);
};
