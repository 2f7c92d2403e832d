// Applying a chosen profile: the profile base, the profile's own settings,
// then every "Memory" element whose size fits the adapter's video memory.
#include <cstdint>

#include "detect/MemorySize.h"
#include "detect/TextReceiver.h"
#include "settings/ConfigData.h"

void CConfigData::ApplyProfile(IXmlDocument* document, XmlNode profile) {
    SetVideo(kProfileBase);
    ApplyProfileSettings(document, profile);

    const std::uint64_t memory = m_pRenderer->GetVideoMemory();
    if (memory == 0) return;  // unknown amount: no "Memory" element applies

    for (std::int32_t index = document->FindChildIndex(profile, "Memory", -1); index != -1;
         index = document->FindChildIndex(profile, "Memory", index)) {
        const XmlNode node = document->GetChild(profile, static_cast<std::uint32_t>(index));
        if (!node) continue;
        CTextReceiver size;
        if (!document->GetAttribute(node, "size", &size) || size.m_text.empty()) continue;
        if (!MemorySizeMatches(size.m_text.c_str(), memory)) continue;
        // Later matches override earlier ones, field by field.
        ApplyProfileSettings(document, node);
    }
}
