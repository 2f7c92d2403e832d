#include "ui/VideoPageValues.h"

#include <algorithm>

#include "settings/ConfigData.h"
#include "engine/ResolutionTable.h"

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

PageAdapter AdapterOf(CConfigData& config)
{
    return {[&config](std::int32_t mode, bool depth32) { return config.IsModeSupported(mode, depth32); },
            [&config](std::int32_t mode, bool depth32, RateList& rates) {
                config.GetRefreshRates(mode, depth32, rates);
            },
            config.m_pRenderer};
}

PageAdapter AdapterOf(IRendererDescriptor* renderer)
{
    return {[renderer](std::int32_t mode, bool depth32) { return IsModeSupported(renderer, mode, depth32); },
            [renderer](std::int32_t mode, bool depth32, RateList& rates) {
                GetRefreshRates(renderer, mode, depth32, rates);
            },
            renderer};
}

std::vector<std::int32_t> OfferedModes(const PageAdapter& adapter)
{
    std::vector<std::int32_t> modes;
    for (std::int32_t mode = 0; mode < kResolutionCount; ++mode)
        if (adapter.isModeSupported(mode, false) || adapter.isModeSupported(mode, true)) modes.push_back(mode);
    return modes;
}

std::size_t ItemFor(const std::vector<std::int32_t>& itemData, std::int32_t value)
{
    const auto it = std::ranges::find(itemData, value);
    return it == itemData.end() ? 0 : static_cast<std::size_t>(it - itemData.begin());
}

DepthButtons DepthButtonsFor(const PageAdapter& adapter, std::int32_t mode)
{
    DepthButtons buttons;
    if (!adapter.isModeSupported(mode, false)) {
        buttons.enabled16 = false;
        buttons.checks32 = true;
    } else if (!adapter.isModeSupported(mode, true)) {
        buttons.enabled32 = false;
        buttons.checks32 = false;
    }
    return buttons;
}

RateList ListedRefreshRates(const PageAdapter& adapter, std::int32_t mode, bool depth32)
{
    RateList rates;
    adapter.getRefreshRates(mode, depth32, rates);
    std::ranges::sort(rates, {}, [](std::int32_t rate) { return static_cast<std::uint32_t>(rate); });
    return rates;
}

RateList RateItems(const RateList& listed)
{
    RateList items{0};
    items.insert(items.end(), listed.begin(), listed.end());
    return items;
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

VideoPageShown ShownOnPage(const VideoValueSet& record, const PageAdapter& adapter,
                           const std::vector<std::int32_t>& modes)
{
    IRendererDescriptor* renderer = adapter.renderer;
    VideoPageShown shown;
    shown.modeItem = ItemFor(modes, record.resolution);
    const std::int32_t mode = modes[shown.modeItem];
    shown.depth32Asked = record.depth32;
    shown.vsync = record.vsync;
    // The record keeps its wish; only the box says the adapter cannot.
    shown.waterEnabled = renderer->SupportsWaterReflections();
    shown.waterReflections = shown.waterEnabled && record.waterReflections;
    shown.detailedObjects = record.detailedObjects;
    shown.doDrawDist = record.doDrawDist;
    shown.greatestAnisotropy = renderer->GetMaxAnisotropy();
    shown.anisotropy = record.texAnisotropy;
    shown.textureItem = TextureQualityItem(record.textureQuality);
    shown.lightmapItem = LightmapQualityItem(record.lightmapQuality);
    shown.bumpMapping = record.bumpMapping;
    shown.textureCompression = record.textureCompression;
    shown.eyeCandy = record.eyeCandy;
    shown.listedRates = ListedRefreshRates(adapter, mode, record.depth32);
    shown.greatestAntialias = GreatestAntialiasLevel(renderer, record.depth32);
    shown.depthButtons = DepthButtonsFor(adapter, mode);
    shown.rateItem = ItemFor(RateItems(shown.listedRates), record.refreshRate);
    shown.antialias = std::min(record.antialias, shown.greatestAntialias);
    return shown;
}

VideoPageChoice ChoiceShown(const VideoPageShown& shown, const std::vector<std::int32_t>& modes)
{
    return {.mode = modes[shown.modeItem],
            .depth32 = shown.depthButtons.checks32.value_or(shown.depth32Asked),
            .refreshRate = RateItems(shown.listedRates)[shown.rateItem],
            .vsync = shown.vsync,
            .antialias = shown.antialias,
            .anisotropy = shown.anisotropy,
            .doDrawDist = shown.doDrawDist,
            .detailedChecked = shown.detailedObjects,
            .textureItem = shown.textureItem,
            .lightmapItem = shown.lightmapItem,
            .textureCompression = shown.textureCompression,
            .bumpMapping = shown.bumpMapping,
            .waterReflections = shown.waterReflections,
            .eyeCandy = shown.eyeCandy};
}

VideoValueSet StoredOnOK(const VideoPageChoice& choice)
{
    return {.resolution = choice.mode,
            .depth32 = choice.depth32,
            .refreshRate = choice.refreshRate,
            .vsync = choice.vsync,
            .antialias = choice.antialias,
            .texAnisotropy = choice.anisotropy,
            .detailedObjects = DetailedObjectsOf(choice.doDrawDist, choice.detailedChecked),
            .doDrawDist = choice.doDrawDist,
            .textureQuality = TextureQualityOf(choice.textureItem),
            .lightmapQuality = LightmapQualityOf(choice.lightmapItem),
            .textureCompression = choice.textureCompression,
            .bumpMapping = choice.bumpMapping,
            .waterReflections = choice.waterReflections,
            .eyeCandy = choice.eyeCandy};
}

std::optional<VideoValueSet> VideoPageRecord(const VideoValueSet& record, const PageAdapter& adapter)
{
    const std::vector<std::int32_t> modes = OfferedModes(adapter);
    if (modes.empty()) return std::nullopt;
    return StoredOnOK(ChoiceShown(ShownOnPage(record, adapter, modes), modes));
}
