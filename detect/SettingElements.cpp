#include "detect/SettingElements.h"

#include <iterator>

namespace {

// "Antialiasing" must follow "16bit", whose colour depth decides its limit.
const SettingElement kSettingElements[] = {
    {.name = "Resolution", .field = "m_nResolution", .readAs = ReadAs::ScreenMode},
    {.name = "16bit",
     .field = "m_bDepth32",
     .readAs = ReadAs::Presence,
     .flag = &CConfigData::m_bDepth32,
     .presentValue = false},
    {.name = "VSync",
     .field = "m_bVSync",
     .readAs = ReadAs::Presence,
     .flag = &CConfigData::m_bVSync,
     .presentValue = true},
    {.name = "Antialiasing",
     .field = "m_nAntialias",
     .readAs = ReadAs::Number,
     .number = &CConfigData::m_nAntialias,
     .limit = Limit::MaxAntialias},
    {.name = "DetailedObjects",
     .field = "m_bDetailedObjects",
     .readAs = ReadAs::Boolean,
     .flag = &CConfigData::m_bDetailedObjects},
    {.name = "DODistance",
     .field = "m_nDODrawDist",
     .readAs = ReadAs::Number,
     .number = &CConfigData::m_nDODrawDist,
     .limit = Limit::Fixed,
     .fixedLimit = 50},
    {.name = "TextureQuality",
     .field = "m_nTextureQuality",
     .readAs = ReadAs::Number,
     .number = &CConfigData::m_nTextureQuality,
     .limit = Limit::Fixed,
     .fixedLimit = 1},
    {.name = "TexAnisotropy",
     .field = "m_nTexAnisotropy",
     .readAs = ReadAs::Number,
     .number = &CConfigData::m_nTexAnisotropy,
     .limit = Limit::MaxAnisotropy},
    {.name = "LightmapQuality",
     .field = "m_nLightmapQuality",
     .readAs = ReadAs::Number,
     .number = &CConfigData::m_nLightmapQuality,
     .limit = Limit::Fixed,
     .fixedLimit = 2},
    {.name = "TextureCompression",
     .field = "m_bTextureCompression",
     .readAs = ReadAs::Boolean,
     .flag = &CConfigData::m_bTextureCompression},
    {.name = "BumpMapping",
     .field = "m_bBumpMapping",
     .readAs = ReadAs::Boolean,
     .flag = &CConfigData::m_bBumpMapping},
    {.name = "WaterReflections",
     .field = "m_bWaterReflections",
     .readAs = ReadAs::Boolean,
     .flag = &CConfigData::m_bWaterReflections},
    {.name = "EyeCandy", .field = "m_bEyeCandy", .readAs = ReadAs::Boolean, .flag = &CConfigData::m_bEyeCandy},
};
static_assert(std::size(kSettingElements) == 13);

}  // namespace

std::span<const SettingElement> SettingElements()
{
    return kSettingElements;
}
