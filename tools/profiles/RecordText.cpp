#include "tools/profiles/RecordText.h"

#include <map>

#include "engine/ResolutionTable.h"
#include "record/RecordFields.h"

namespace {

std::string OnOff(std::uint32_t bits)
{
    return bits ? "1 (on)" : "0 (off)";
}

std::string Mode(std::uint32_t bits)
{
    const auto mode = static_cast<std::int32_t>(bits);
    if (mode < 0 || mode >= kResolutionCount) return std::to_string(mode) + " (no mode)";
    const Resolution& r = ResolutionTable[mode];
    return std::to_string(r.width) + "x" + std::to_string(r.height) + " (mode " + std::to_string(mode) + ")";
}

}  // namespace

std::string FieldLabel(const std::string& member)
{
    std::string label;
    ForEachVideoField([&](const auto& field) {
        if (member == field.name) label = field.label;
    });
    return label;
}

std::string FieldValue(const std::string& member, std::uint32_t bits)
{
    const std::string number = std::to_string(bits);
    if (member == "m_nResolution") return Mode(bits);
    if (member == "m_bDepth32") return bits ? "1 (32 bits)" : "0 (16 bits)";
    if (member == "m_nRefreshRate") return bits ? number + " Hz" : "0 (default)";
    if (member == "m_nAntialias")
        return bits == 0 ? "0 (off)" : bits < 31 ? number + " (" + std::to_string(1u << bits) + "X)" : number;
    if (member == "m_nTexAnisotropy") return bits == 0 ? "0 (off)" : number;
    if (member == "m_nTextureQuality") return number + (bits == 0 ? " (high)" : bits == 1 ? " (low)" : "");
    if (member == "m_nLightmapQuality")
        return number + (bits == 0 ? " (high)" : bits == 1 ? " (medium)" : bits == 2 ? " (low)" : "");
    if (member == "m_nDODrawDist") return number;
    // The file stores these two as their opposites.
    if (member == "m_bTextureCompression")
        return bits ? "0 (compressed textures on)" : "1 (compressed textures off)";
    if (member == "m_bBumpMapping") return bits ? "0 (bump mapping on)" : "1 (bump mapping off)";
    if (member == "m_bDetailedObjects") return bits ? "on" : "off (0 is written)";
    return OnOff(bits);
}

std::vector<KeyLine> VideoKeyLines(const VideoValueSet& v)
{
    // What the file gets for each key, as the settings file writes it.
    const std::map<std::string, std::string> written = {
        {"XRes", Mode(static_cast<std::uint32_t>(v.resolution))},
        {"Depth32", FieldValue("m_bDepth32", v.depth32)},
        {"VSync", OnOff(v.vsync)},
        {"RefreshRate", FieldValue("m_nRefreshRate", static_cast<std::uint32_t>(v.refreshRate))},
        {"Antialias", FieldValue("m_nAntialias", v.antialias)},
        {"TexAnisotropy", FieldValue("m_nTexAnisotropy", v.texAnisotropy)},
        {"LightmapQuality", FieldValue("m_nLightmapQuality", v.lightmapQuality)},
        {"TextureQuality", FieldValue("m_nTextureQuality", v.textureQuality)},
        {"NoBumpmapping", FieldValue("m_bBumpMapping", v.bumpMapping)},
        {"NoCompressedTextures", FieldValue("m_bTextureCompression", v.textureCompression)},
        {"DODrawDist",
         v.detailedObjects ? std::to_string(v.doDrawDist) + " (detailed objects on)" : "0 (detailed objects off)"},
        {"WaterReflections", OnOff(v.waterReflections)},
        {"EyeCandy", OnOff(v.eyeCandy)},
    };
    std::vector<KeyLine> lines;
    ForEachInFileOrder(kVideoFields, [&](const auto& field) {
        if (field.stored == Stored::InDrawDistance) return;
        lines.push_back({field.label, written.at(field.key)});
    });
    return lines;
}
