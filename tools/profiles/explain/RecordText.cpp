#include "tools/profiles/explain/RecordText.h"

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

std::string ShownValue(Shown shown, const char* meaning, std::uint32_t bits)
{
    const std::string number = std::to_string(bits);
    switch (shown) {
        case Shown::OnOff: return OnOff(bits);
        case Shown::ScreenMode: return Mode(bits);
        case Shown::Depth: return bits ? "1 (32 bits)" : "0 (16 bits)";
        case Shown::Rate: return bits ? number + " Hz" : "0 (default)";
        case Shown::AntialiasLevel:
            return bits == 0 ? "0 (off)" : bits < 31 ? number + " (" + std::to_string(1u << bits) + "X)" : number;
        case Shown::OffOrNumber: return bits == 0 ? "0 (off)" : number;
        case Shown::Number: return number;
        case Shown::TextureQuality: return number + (bits == 0 ? " (high)" : bits == 1 ? " (low)" : "");
        case Shown::LightmapQuality:
            return number + (bits == 0 ? " (high)" : bits == 1 ? " (medium)" : bits == 2 ? " (low)" : "");
        // The file stores the field as its opposite.
        case Shown::Inverted:
            return bits ? "0 (" + std::string(meaning) + " on)" : "1 (" + std::string(meaning) + " off)";
        case Shown::FoldedFlag: return bits ? "on" : "off (0 is written)";
    }
    return number;
}

}  // namespace

std::string FieldLabel(const std::string& member)
{
    std::string label;
    ForEachVideoField([&](const auto& field) {
        if (member == field.jsonKey) label = field.label;
    });
    return label;
}

std::string FieldValue(const std::string& member, std::uint32_t bits)
{
    std::string text = OnOff(bits);
    ForEachVideoField([&](const auto& field) {
        if (member == field.jsonKey) text = ShownValue(field.shown, field.meaning, bits);
    });
    return text;
}

std::vector<KeyLine> VideoKeyLines(const VideoValueSet& v)
{
    std::vector<KeyLine> lines;
    ForEachInFileOrder(kVideoFields, [&](const auto& field) {
        if (field.stored == Stored::InDrawDistance) return;
        // The distance's key holds the detailed objects too.
        if (field.stored == Stored::DrawDistance) {
            lines.push_back({field.label, v.detailedObjects
                                              ? std::to_string(v.doDrawDist) + " (detailed objects on)"
                                              : "0 (detailed objects off)"});
            return;
        }
        lines.push_back(
            {field.label, ShownValue(field.shown, field.meaning, static_cast<std::uint32_t>(v.*field.value))});
    });
    return lines;
}
