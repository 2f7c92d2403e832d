// The setting elements of a profile (or of one of its "Memory" elements) and
// how each one reaches the settings record.
#include <cstdint>
#include <iterator>

#include "settings/ConfigData.h"

namespace {

enum class ReadAs {
    ScreenMode,  // a number mapped to a ResolutionTable index
    Presence,    // only the element's existence counts
    Number,      // base 10, then capped by the limit
    Boolean,
};

using Limit = std::uint32_t (*)(CConfigData& config);

struct SettingElement {
    const char* name;
    ReadAs readAs;
    bool CConfigData::*flag = nullptr;              // Presence, Boolean
    bool presentValue = false;                      // Presence
    std::uint32_t CConfigData::*number = nullptr;   // Number
    Limit limit = nullptr;                          // Number
};

// In the order they are applied: "Antialiasing" must follow "16bit", whose
// colour depth decides its limit.
const SettingElement kSettingElements[] = {
    {.name = "Resolution", .readAs = ReadAs::ScreenMode},
    {.name = "16bit", .readAs = ReadAs::Presence, .flag = &CConfigData::m_bDepth32,
     .presentValue = false},
    {.name = "VSync", .readAs = ReadAs::Presence, .flag = &CConfigData::m_bVSync,
     .presentValue = true},
    {.name = "Antialiasing", .readAs = ReadAs::Number, .number = &CConfigData::m_nAntialias,
     .limit = [](CConfigData& c) { return c.m_pRenderer->GetMaxAntialias(c.m_bDepth32); }},
    {.name = "DetailedObjects", .readAs = ReadAs::Boolean, .flag = &CConfigData::m_bDetailedObjects},
    {.name = "DODistance", .readAs = ReadAs::Number, .number = &CConfigData::m_nDODrawDist,
     .limit = [](CConfigData&) { return std::uint32_t{50}; }},
    {.name = "TextureQuality", .readAs = ReadAs::Number, .number = &CConfigData::m_nTextureQuality,
     .limit = [](CConfigData&) { return std::uint32_t{1}; }},
    {.name = "TexAnisotropy", .readAs = ReadAs::Number, .number = &CConfigData::m_nTexAnisotropy,
     .limit = [](CConfigData& c) { return c.m_pRenderer->GetMaxAnisotropy(); }},
    {.name = "LightmapQuality", .readAs = ReadAs::Number,
     .number = &CConfigData::m_nLightmapQuality,
     .limit = [](CConfigData&) { return std::uint32_t{2}; }},
    {.name = "TextureCompression", .readAs = ReadAs::Boolean,
     .flag = &CConfigData::m_bTextureCompression},
    {.name = "BumpMapping", .readAs = ReadAs::Boolean, .flag = &CConfigData::m_bBumpMapping},
    {.name = "WaterReflections", .readAs = ReadAs::Boolean,
     .flag = &CConfigData::m_bWaterReflections},
    {.name = "EyeCandy", .readAs = ReadAs::Boolean, .flag = &CConfigData::m_bEyeCandy},
};
static_assert(std::size(kSettingElements) == 13);

}  // namespace

void CConfigData::ApplyProfileSettings(IXmlDocument* document, XmlNode element) {
    for (const SettingElement& setting : kSettingElements) {
        const XmlNode node = document->FindChild(element, setting.name);
        if (!node) continue;
        switch (setting.readAs) {
        case ReadAs::ScreenMode: {
            std::int32_t value = 0;
            if (document->GetInt(node, &value, 10))
                m_nResolution = value == 0 ? 0 : value == 1 ? 1 : 2;
            break;
        }
        case ReadAs::Presence:
            this->*setting.flag = setting.presentValue;
            break;
        case ReadAs::Number: {
            std::uint32_t& field = this->*setting.number;
            // The document writes a signed number; the field keeps its bits,
            // so "-1" becomes the largest value and is capped below.
            if (!document->GetInt(node, reinterpret_cast<std::int32_t*>(&field), 10)) break;
            // Asked only now: the antialiasing limit depends on the colour
            // depth chosen so far.
            const std::uint32_t limit = setting.limit(*this);
            if (field > limit) field = limit;
            break;
        }
        case ReadAs::Boolean:
            document->GetBool(node, &(this->*setting.flag));
            break;
        }
    }
}
