#include "tests/detect/DetectFixture.h"

#include <cstdint>

#include "libs/engine/Factory.h"

std::string ProfileListText(const std::string& body)
{
    return "<?xml version=\"1.0\"?>\n<Profiles>" + body + "</Profiles>\n";
}

DetectTest::DetectTest() : m_factory(engine::NewFactory()) {}

DetectTest::~DetectTest()
{
    for (IXmlDocument* document : m_documents)
        document->Release();
    m_factory->Release();
}

IXmlDocument* DetectTest::Parse(const std::string& xml)
{
    IXmlDocument* document = m_factory->ParseXml(xml.data(), static_cast<std::uint32_t>(xml.size()), 0);
    if (document != nullptr) m_documents.push_back(document);
    return document;
}

IXmlDocument* DetectTest::ProfileList(const std::string& body)
{
    IXmlDocument* document = Parse(ProfileListText(body));
    EXPECT_NE(document, nullptr) << body;
    return document;
}
