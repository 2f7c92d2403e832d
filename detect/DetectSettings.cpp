// Hardware detection: the profile database is read anew, the installed
// adapter is matched to a profile, first by its PCI identity and then by its
// description, and the chosen profile (or the fallback) is put into the
// settings record.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <boost/regex.hpp>
#include <boost/tokenizer.hpp>

#include "detect/ParseUnsigned.h"
#include "detect/TextReceiver.h"
#include "platform/sys/FileRead.h"
#include "settings/ConfigData.h"

namespace {

struct ReleaseDocument {
    void operator()(IXmlDocument* document) const { document->Release(); }
};
using DocumentPtr = std::unique_ptr<IXmlDocument, ReleaseDocument>;

// Byte-wise lower-casing of the classic locale: only 'A' to 'Z' change, so
// bytes of other encodings pass through untouched.
void LowerClassic(std::string& text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

std::string GetText(IXmlDocument* document, XmlNode node) {
    CTextReceiver text;
    document->GetText(node, &text);  // a failure leaves the text empty
    return std::move(text.m_text);
}

// The first pass: "Vendor" equals the vendor id and the device id is in
// "Model". A token that is no number ends that profile's list.
bool MatchesIdentity(IXmlDocument* document, XmlNode profile, std::uint32_t vendorId,
                     std::uint32_t deviceId) {
    const XmlNode vendor = document->FindChild(profile, "Vendor");
    std::int32_t vendorNumber = 0;
    if (!vendor || !document->GetInt(vendor, &vendorNumber, 10) ||
        static_cast<std::uint32_t>(vendorNumber) != vendorId)
        return false;

    const XmlNode model = document->FindChild(profile, "Model");
    if (!model) return false;
    const std::string models = GetText(document, model);
    const boost::char_separator<char> commas(",");
    for (const std::string& token : boost::tokenizer<boost::char_separator<char>>(models, commas)) {
        std::uint32_t device = 0;
        if (!ParseUnsigned(token.c_str(), 16, &device)) return false;
        if (device == deviceId) return true;
    }
    return false;
}

// The second pass: "Search", lower-cased, found anywhere in the lowered
// description. A pattern that does not compile passes the profile over.
bool MatchesDescription(IXmlDocument* document, XmlNode profile, const std::string& description) {
    const XmlNode search = document->FindChild(profile, "Search");
    if (!search) return false;
    std::string pattern = GetText(document, search);
    if (pattern.empty()) return false;
    LowerClassic(pattern);

    boost::regex expression;
    try {
        expression.assign(pattern, boost::regex::perl);
    } catch (const boost::bad_expression&) {
        return false;
    }
    // Errors of the search itself (its complexity limit) are no bad pattern:
    // they leave detection and reach the caller.
    return boost::regex_search(description, expression);
}

}  // namespace

bool CConfigData::DetectSettings() {
    // The buffer is declared before the document so that, on every way out,
    // the document is released first and the text it may refer to freed after.
    std::vector<char> buffer;
    if (!sys::ReadWholeFile(m_szProfilesPath, kMaxDataFileBytes, buffer)) return false;
    static const char kEmpty[1] = {};
    const char* const text = buffer.empty() ? kEmpty : buffer.data();
    const DocumentPtr document(
        m_pFactory->ParseXml(text, static_cast<std::uint32_t>(buffer.size()), 0));
    if (!document) return false;
    const XmlNode profiles = document->FindChild(document->GetRoot(), "Profiles");
    if (!profiles) return false;

    const std::uint32_t vendorId = m_pRenderer->GetVendorId();
    const std::uint32_t deviceId = m_pRenderer->GetDeviceId();

    for (std::uint32_t index = 0, count = document->GetChildCount(profiles); index < count; ++index) {
        const XmlNode profile = document->GetChild(profiles, index);
        if (MatchesIdentity(document.get(), profile, vendorId, deviceId)) {
            ApplyProfile(document.get(), profile);
            return true;
        }
    }

    // Only now, when no identity matched anywhere, does the description count.
    CTextReceiver receiver;
    m_pRenderer->GetDescription(&receiver);
    std::string description = std::move(receiver.m_text);
    LowerClassic(description);
    for (std::uint32_t index = 0, count = document->GetChildCount(profiles); index < count; ++index) {
        const XmlNode profile = document->GetChild(profiles, index);
        if (MatchesDescription(document.get(), profile, description)) {
            ApplyProfile(document.get(), profile);
            return true;
        }
    }

    SetVideo(kFallbackVideo);
    return true;
}
