// Applying a chosen profile: the profile base, the profile's own settings,
// then every "Memory" element whose size fits the adapter's video memory.
#include "detect/ApplyProfile.h"

#include <cstdint>
#include <optional>

#include "detect/MemorySize.h"
#include "detect/TextReceiver.h"

namespace {

MemoryOutcome JudgeMemory(const std::string& size, std::uint64_t memory)
{
    if (size.empty()) return MemoryOutcome::NoSize;
    const std::optional<MemorySize> parsed = ParseMemorySize(size.c_str());
    if (!parsed) return MemoryOutcome::NotANumber;
    return MemorySizeMatches(*parsed, memory) ? MemoryOutcome::Applies : MemoryOutcome::OutOfRange;
}

}  // namespace

namespace detect {

void ApplyProfile(IXmlDocument* document, XmlNode profile, IRendererDescriptor* renderer, VideoValueSet& video,
                  IDetectObserver* observer)
{
    video = kProfileBase;
    if (observer) observer->OnApplyProfile(profile);
    ApplyProfileSettings(document, profile, renderer, video, observer);

    const std::uint64_t memory = renderer->GetVideoMemory();
    if (observer) observer->OnVideoMemory(memory);
    if (memory == 0) return;  // unknown amount: no "Memory" element applies

    for (std::int32_t index = document->FindChildIndex(profile, "Memory", -1); index != -1;
         index = document->FindChildIndex(profile, "Memory", index)) {
        const XmlNode node = document->GetChild(profile, static_cast<std::uint32_t>(index));
        if (!node) continue;
        CTextReceiver size;
        if (!document->GetAttribute(node, "size", &size)) size.m_text.clear();
        const MemoryOutcome outcome = JudgeMemory(size.m_text, memory);
        if (observer) observer->OnMemory(node, size.m_text, outcome);
        // Later matches override earlier ones, field by field.
        if (outcome == MemoryOutcome::Applies) ApplyProfileSettings(document, node, renderer, video, observer);
    }
}

}  // namespace detect
