// How the setting elements of a profile (or of one of its "Memory" elements)
// reach the settings record.
#include <cstdint>

#include "detect/DetectObserver.h"
#include "detect/SettingElements.h"
#include "settings/ConfigData.h"

void CConfigData::ApplyProfileSettings(IXmlDocument* document, XmlNode element)
{
    for (const SettingElement& setting : SettingElements()) {
        const XmlNode node = document->FindChild(element, setting.name);
        if (!node) continue;
        SettingStep step{setting.name, node, true, 1, 0, 0};
        switch (setting.readAs) {
            case ReadAs::ScreenMode: {
                std::int32_t value = 0;
                step.read = document->GetInt(node, &value, 10);
                if (step.read) m_nResolution = ScreenModeOf(value);
                step.value = static_cast<std::uint32_t>(value);
                step.stored = static_cast<std::uint32_t>(m_nResolution);
                break;
            }
            case ReadAs::Presence:
                this->*setting.flag = setting.presentValue;
                step.stored = setting.presentValue;
                break;
            case ReadAs::Number: {
                std::uint32_t& field = this->*setting.number;
                // The document writes a signed number; the field keeps its bits,
                // so "-1" becomes the largest value and is capped below.
                step.read = document->GetInt(node, reinterpret_cast<std::int32_t*>(&field), 10);
                if (step.read) {
                    // Asked only now: the antialiasing limit depends on the colour
                    // depth chosen so far.
                    step.value = field;
                    step.limit = setting.limit == Limit::MaxAntialias    ? m_pRenderer->GetMaxAntialias(m_bDepth32)
                                 : setting.limit == Limit::MaxAnisotropy ? m_pRenderer->GetMaxAnisotropy()
                                                                         : setting.fixedLimit;
                    if (field > step.limit) field = step.limit;
                }
                step.stored = field;
                break;
            }
            case ReadAs::Boolean: {
                bool& field = this->*setting.flag;
                // Detection does not act on the result; only an observer hears it.
                step.read = document->GetBool(node, &field);
                step.value = step.stored = field;
                break;
            }
        }
        if (m_pDetectObserver) m_pDetectObserver->OnSetting(step);
    }
}
