// The configuration data object's steps of hardware detection: the profile
// database is read and parsed anew, and detection (detect/DetectSettings.h)
// runs on the record's video settings, which are stored back.
#include <cstdint>
#include <memory>
#include <vector>

#include "detect/ApplyProfile.h"
#include "detect/DetectSettings.h"
#include "settings/ConfigData.h"
#include "settings/ProfilesFile.h"
#include "settings/RecordMembers.h"

namespace {

struct ReleaseDocument {
    void operator()(IXmlDocument* document) const { document->Release(); }
};
using DocumentPtr = std::unique_ptr<IXmlDocument, ReleaseDocument>;

// Runs `step` on the record's video settings and puts them back on every way
// out, an exception's too: an error halfway through a profile leaves the
// record as far as the profile got, exactly as if detection wrote into the
// record itself.
template <typename Step>
auto OnVideo(CConfigData& config, Step step)
{
    struct StoreBack {
        CConfigData& config;
        VideoValueSet video;
        ~StoreBack() { config.SetVideo(video); }
    } record{config, VideoOf(config)};
    return step(record.video);
}

}  // namespace

bool CConfigData::DetectSettings()
{
    // The buffer is declared before the document so that, on every way out,
    // the document is released first and the text it may refer to freed after.
    std::vector<char> buffer;
    if (!ReadProfilesFile(m_szProfilesPath, buffer)) return false;
    static const char kEmpty[1] = {};
    const char* const text = buffer.empty() ? kEmpty : buffer.data();
    const DocumentPtr document(m_pFactory->ParseXml(text, static_cast<std::uint32_t>(buffer.size()), 0));
    if (!document) return false;
    return OnVideo(
        *this, [&](VideoValueSet& video) { return detect::DetectSettings(document.get(), m_pRenderer, video); });
}

void CConfigData::ApplyProfile(IXmlDocument* document, XmlNode profile)
{
    OnVideo(*this, [&](VideoValueSet& video) { detect::ApplyProfile(document, profile, m_pRenderer, video); });
}

void CConfigData::ApplyProfileSettings(IXmlDocument* document, XmlNode element)
{
    OnVideo(*this,
            [&](VideoValueSet& video) { detect::ApplyProfileSettings(document, element, m_pRenderer, video); });
}
