#include "detect/SettingElements.h"

#include <iterator>

namespace {

// "Antialiasing" must follow "16bit", whose colour depth decides its limit.
const SettingElement kSettingElements[] = {
    {.name = "Resolution", .readAs = ReadAs::ScreenMode},
    {.name = "16bit", .readAs = ReadAs::Presence, .flag = &CConfigData::m_bDepth32,
     .presentValue = false},
    {.name = "VSync", .readAs = ReadAs::Presence, .flag = &CConfigData::m_bVSync,
     .presentValue = true},
    {.name = "Antialiasing", .readAs = ReadAs::Number, .number = &CConfigData::m_nAntialias,
     .limit = Limit::MaxAntialias},
    {.name = "DetailedObjects", .readAs = ReadAs::Boolean, .flag = &CConfigData::m_bDetailedObjects},
    {.name = "DODistance", .readAs = ReadAs::Number, .number = &CConfigData::m_nDODrawDist,
     .limit = Limit::Fixed, .fixedLimit = 50},
    {.name = "TextureQuality", .readAs = ReadAs::Number, .number = &CConfigData::m_nTextureQuality,
     .limit = Limit::Fixed, .fixedLimit = 1},
    {.name = "TexAnisotropy", .readAs = ReadAs::Number, .number = &CConfigData::m_nTexAnisotropy,
     .limit = Limit::MaxAnisotropy},
    {.name = "LightmapQuality", .readAs = ReadAs::Number,
     .number = &CConfigData::m_nLightmapQuality, .limit = Limit::Fixed, .fixedLimit = 2},
    {.name = "TextureCompression", .readAs = ReadAs::Boolean,
     .flag = &CConfigData::m_bTextureCompression},
    {.name = "BumpMapping", .readAs = ReadAs::Boolean, .flag = &CConfigData::m_bBumpMapping},
    {.name = "WaterReflections", .readAs = ReadAs::Boolean,
     .flag = &CConfigData::m_bWaterReflections},
    {.name = "EyeCandy", .readAs = ReadAs::Boolean, .flag = &CConfigData::m_bEyeCandy},
};
static_assert(std::size(kSettingElements) == 13);

}  // namespace

std::span<const SettingElement> SettingElements() { return kSettingElements; }
