// How the setting elements of a profile (or of one of its "Memory" elements)
// reach the video settings.
#include <cstdint>

#include "detect/ApplyProfile.h"
#include "record/SettingElements.h"

namespace detect {

void ApplyProfileSettings(IXmlDocument* document, XmlNode element, IRendererDescriptor* renderer,
                          VideoValueSet& video, IDetectObserver* observer)
{
    for (const SettingElement& setting : SettingElements()) {
        const XmlNode node = document->FindChild(element, setting.name);
        if (!node) continue;
        SettingStep step{setting.name, node, true, 1, 0, 0};
        switch (setting.readAs) {
            case ReadAs::ScreenMode: {
                std::int32_t value = 0;
                step.read = document->GetInt(node, &value, 10);
                if (step.read) video.resolution = ScreenModeOf(value);
                step.value = static_cast<std::uint32_t>(value);
                step.stored = static_cast<std::uint32_t>(video.resolution);
                break;
            }
            case ReadAs::Presence:
                video.*setting.flag = setting.presentValue;
                step.stored = setting.presentValue;
                break;
            case ReadAs::Number: {
                std::uint32_t& field = video.*setting.number;
                // The document writes a signed number; the field keeps its bits,
                // so "-1" becomes the largest value and is capped below.
                step.read = document->GetInt(node, reinterpret_cast<std::int32_t*>(&field), 10);
                if (step.read) {
                    // Asked only now: the antialiasing limit depends on the colour
                    // depth chosen so far.
                    step.value = field;
                    step.limit = setting.limit == Limit::MaxAntialias    ? renderer->GetMaxAntialias(video.depth32)
                                 : setting.limit == Limit::MaxAnisotropy ? renderer->GetMaxAnisotropy()
                                                                         : setting.fixedLimit;
                    if (field > step.limit) field = step.limit;
                }
                step.stored = field;
                break;
            }
            case ReadAs::Boolean: {
                bool& field = video.*setting.flag;
                // Detection does not act on the result; only an observer hears it.
                step.read = document->GetBool(node, &field);
                step.value = step.stored = field;
                break;
            }
        }
        if (observer) observer->OnSetting(step);
    }
}

}  // namespace detect
