#include "ui/VideoPageValues.h"

#include <algorithm>

#include "settings/ResolutionTable.h"

namespace {

// The renderer's count of antialias levels (level 0, off, included) as the
// page uses it. A count of 0 would make the greatest level 0xFFFFFFFF and
// every stored level acceptable: off is always possible, so it counts as 1.
// Past 31 levels two to the power of the level would leave the signed 32-bit
// number the edit's text is made from, so a larger count is cut to 31; below
// that the renderer's count stands as it is, so a level the adapter reports
// is shown and stored unchanged.
constexpr std::uint32_t kMostAntialiasLevels = 31;

}  // namespace

std::vector<std::int32_t> OfferedModes(IRendererDescriptor* renderer)
{
    std::vector<std::int32_t> modes;
    for (std::int32_t mode = 0; mode < kResolutionCount; ++mode)
        if (IsModeSupported(renderer, mode, false) || IsModeSupported(renderer, mode, true)) modes.push_back(mode);
    return modes;
}

std::size_t ItemFor(const std::vector<std::int32_t>& itemData, std::int32_t value)
{
    const auto it = std::ranges::find(itemData, value);
    return it == itemData.end() ? 0 : static_cast<std::size_t>(it - itemData.begin());
}

DepthButtons DepthButtonsFor(IRendererDescriptor* renderer, std::int32_t mode)
{
    DepthButtons buttons;
    if (!IsModeSupported(renderer, mode, false)) {
        buttons.enabled16 = false;
        buttons.checks32 = true;
    } else if (!IsModeSupported(renderer, mode, true)) {
        buttons.enabled32 = false;
        buttons.checks32 = false;
    }
    return buttons;
}

RateList ListedRefreshRates(IRendererDescriptor* renderer, std::int32_t mode, bool depth32)
{
    RateList rates;
    GetRefreshRates(renderer, mode, depth32, rates);
    std::ranges::sort(rates, {}, [](std::int32_t rate) { return static_cast<std::uint32_t>(rate); });
    return rates;
}

std::uint32_t GreatestAntialiasLevel(IRendererDescriptor* renderer, bool depth32)
{
    return std::clamp<std::uint32_t>(renderer->GetMaxAntialias(depth32), 1, kMostAntialiasLevels) - 1;
}

int TextureQualityItem(std::uint32_t quality)
{
    return quality > 1 ? 1 : 1 - static_cast<int>(quality);
}

std::uint32_t TextureQualityOf(int item)
{
    return static_cast<std::uint32_t>(1 - item);
}

int LightmapQualityItem(std::uint32_t quality)
{
    return quality > 2 ? 2 : 2 - static_cast<int>(quality);
}

std::uint32_t LightmapQualityOf(int item)
{
    return static_cast<std::uint32_t>(2 - item);
}

bool DetailedObjectsOf(std::uint32_t distance, bool checked)
{
    return distance != 0 && checked;
}

std::optional<VideoValueSet> VideoPageRecord(const VideoValueSet& record, IRendererDescriptor* renderer)
{
    const std::vector<std::int32_t> modes = OfferedModes(renderer);
    if (modes.empty()) return std::nullopt;

    VideoValueSet stored = record;
    stored.resolution = modes[ItemFor(modes, record.resolution)];
    // The rate list and the antialias range go by the depth the record asks
    // for, before the depth buttons may switch it.
    RateList rates = ListedRefreshRates(renderer, stored.resolution, record.depth32);
    rates.insert(rates.begin(), 0);  // the default entry
    const std::uint32_t greatest = GreatestAntialiasLevel(renderer, record.depth32);
    if (const DepthButtons buttons = DepthButtonsFor(renderer, stored.resolution); buttons.checks32)
        stored.depth32 = *buttons.checks32;
    stored.refreshRate = rates[ItemFor(rates, record.refreshRate)];
    stored.antialias = std::min(record.antialias, greatest);
    stored.detailedObjects = DetailedObjectsOf(record.doDrawDist, record.detailedObjects);
    stored.textureQuality = TextureQualityOf(TextureQualityItem(record.textureQuality));
    stored.lightmapQuality = LightmapQualityOf(LightmapQualityItem(record.lightmapQuality));
    stored.waterReflections = record.waterReflections && renderer->SupportsWaterReflections();
    return stored;
}
