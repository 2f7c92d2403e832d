// Hardware detection: the installed adapter is matched to a profile of the
// database, first by its PCI identity and then by its description, and the
// chosen profile (or the fallback) is put into the video settings. Each
// decision is told to the observer when there is one.
#include "detect/DetectSettings.h"

#include <cstdint>
#include <exception>
#include <string>

#include "detect/ApplyProfile.h"
#include "detect/ParseUnsigned.h"
#include "detect/ProfileKeys.h"
#include "detect/TextReceiver.h"

namespace {

std::string GetText(IXmlDocument* document, XmlNode node)
{
    CTextReceiver text;
    document->GetText(node, &text);  // a failure leaves the text empty
    return std::move(text.m_text);
}

// The first pass: "Vendor" equals the vendor id and the device id is in
// "Model". A token that is no number ends that profile's list.
IdentityOutcome JudgeIdentity(IXmlDocument* document, XmlNode profile, std::uint32_t vendorId,
                              std::uint32_t deviceId, std::string& badToken)
{
    const XmlNode vendor = document->FindChild(profile, "Vendor");
    if (!vendor) return IdentityOutcome::NoVendor;
    std::int32_t vendorNumber = 0;
    if (!document->GetInt(vendor, &vendorNumber, 10)) return IdentityOutcome::VendorUnreadable;
    if (static_cast<std::uint32_t>(vendorNumber) != vendorId) return IdentityOutcome::OtherVendor;

    const XmlNode model = document->FindChild(profile, "Model");
    if (!model) return IdentityOutcome::NoModel;
    IdentityOutcome outcome = IdentityOutcome::NotListed;
    ForEachModelToken(GetText(document, model), [&](const std::string& token) {
        std::uint32_t device = 0;
        if (!ParseUnsigned(token.c_str(), 16, &device)) {
            outcome = IdentityOutcome::ListEnded;
            badToken = token;
            return false;
        }
        if (device != deviceId) return true;
        outcome = IdentityOutcome::Matched;
        return false;
    });
    return outcome;
}

bool MatchesIdentity(IXmlDocument* document, XmlNode profile, std::uint32_t vendorId, std::uint32_t deviceId,
                     IDetectObserver* observer)
{
    std::string badToken;
    const IdentityOutcome outcome = JudgeIdentity(document, profile, vendorId, deviceId, badToken);
    if (observer) observer->OnIdentity(profile, outcome, badToken);
    return outcome == IdentityOutcome::Matched;
}

// The second pass: "Search", lower-cased, found anywhere in the lowered
// description. A pattern that does not compile passes the profile over.
bool MatchesDescription(IXmlDocument* document, XmlNode profile, const std::string& description,
                        IDetectObserver* observer)
{
    const XmlNode search = document->FindChild(profile, "Search");
    std::string pattern = search ? GetText(document, search) : std::string();
    std::string error;
    const auto judged = [&](SearchOutcome outcome) {
        if (observer) observer->OnSearch(profile, outcome, pattern, error);
        return outcome == SearchOutcome::Matched;
    };
    if (!search) return judged(SearchOutcome::NoPattern);
    if (pattern.empty()) return judged(SearchOutcome::EmptyPattern);
    LowerClassic(pattern);

    boost::regex expression;
    if (!CompileSearch(pattern, expression, observer ? &error : nullptr)) return judged(SearchOutcome::BadPattern);
    // Errors of the search itself (its complexity limit) are no bad pattern:
    // they leave detection and reach the caller.
    bool found = false;
    try {
        found = boost::regex_search(description, expression);
    } catch (const std::exception& e) {
        error = e.what();
        judged(SearchOutcome::SearchFailed);
        throw;
    }
    return judged(found ? SearchOutcome::Matched : SearchOutcome::NoMatch);
}

}  // namespace

namespace detect {

bool DetectSettings(IXmlDocument* document, IRendererDescriptor* renderer, VideoValueSet& video,
                    IDetectObserver* observer)
{
    const XmlNode profiles = document->FindChild(document->GetRoot(), "Profiles");
    if (!profiles) {
        if (observer) observer->OnNoProfiles();
        return false;
    }

    const std::uint32_t vendorId = renderer->GetVendorId();
    const std::uint32_t deviceId = renderer->GetDeviceId();
    if (observer) observer->OnAdapter(vendorId, deviceId);

    for (std::uint32_t index = 0, count = document->GetChildCount(profiles); index < count; ++index) {
        const XmlNode profile = document->GetChild(profiles, index);
        if (MatchesIdentity(document, profile, vendorId, deviceId, observer)) {
            ApplyProfile(document, profile, renderer, video, observer);
            return true;
        }
    }

    // Only now, when no identity matched anywhere, does the description count.
    CTextReceiver receiver;
    renderer->GetDescription(&receiver);
    std::string description = std::move(receiver.m_text);
    LowerClassic(description);
    if (observer) observer->OnDescription(description);
    for (std::uint32_t index = 0, count = document->GetChildCount(profiles); index < count; ++index) {
        const XmlNode profile = document->GetChild(profiles, index);
        if (MatchesDescription(document, profile, description, observer)) {
            ApplyProfile(document, profile, renderer, video, observer);
            return true;
        }
    }

    if (observer) observer->OnFallback();
    video = kFallbackVideo;
    return true;
}

}  // namespace detect
