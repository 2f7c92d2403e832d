// Detection as the function it is: a profile database parsed from text by
// the real engine, a fake renderer, and video settings that no value set
// holds, so that whatever detection leaves alone is seen to stay.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "detect/ApplyProfile.h"
#include "detect/DetectSettings.h"
#include "engine/EngineFactory.h"
#include "tests/support/FakeRenderer.h"
#include "tests/support/VideoValues.h"

// "<Profiles>" + body + "</Profiles>", with an XML declaration on a line of
// its own, so that the first profile of `body` stands on line 2.
std::string ProfileListText(const std::string& body);

class DetectTest : public ::testing::Test {
protected:
    DetectTest();
    ~DetectTest() override;

    // The document of `xml` as the program's engine parses it; it lives as
    // long as the test.
    IXmlDocument* Parse(const std::string& xml);
    // ProfileListText(body), parsed.
    IXmlDocument* ProfileList(const std::string& body);
    // Detection on that list for `renderer`, into `video`.
    bool Detect(const std::string& body) { return detect::DetectSettings(ProfileList(body), &renderer, video); }

    FakeRenderer renderer;
    VideoValueSet video = kUntouchedVideo;

private:
    IEngineFactory* m_factory;
    std::vector<IXmlDocument*> m_documents;
};
