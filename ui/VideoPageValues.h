// What the Video page makes of the record and the adapter, as values: the
// modes it offers, the item a combo selects, the depth buttons, the refresh
// rates, the antialias range and the two quality lists. The page shows and
// stores through these, and VideoPageRecord puts them together into the
// record OK writes when the player changes nothing, which the profile
// database tool prints as the last steps of a detection.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/RendererDescriptor.h"
#include "settings/DisplayModes.h"
#include "settings/ValueSets.h"

// The ResolutionTable modes the adapter has at either depth, in table order:
// the items of the mode list.
std::vector<std::int32_t> OfferedModes(IRendererDescriptor* renderer);

// The item a list selects for `value`: the first whose data equals it, else
// item 0.
std::size_t ItemFor(const std::vector<std::int32_t>& itemData, std::int32_t value);

// The depth buttons for a mode. A mode without 16-bit rates disables "16"
// and checks "32" (32-bit support is then not asked); one without 32-bit
// rates disables "32" and checks "16"; otherwise both stay as they were.
struct DepthButtons {
    bool enabled16 = true;
    bool enabled32 = true;
    std::optional<bool> checks32;
};
DepthButtons DepthButtonsFor(IRendererDescriptor* renderer, std::int32_t mode);

// The refresh rates listed after the default entry: the mode's rates at that
// depth, ascending as unsigned numbers, equal rates kept.
RateList ListedRefreshRates(IRendererDescriptor* renderer, std::int32_t mode, bool depth32);

// The greatest antialias level the page accepts at that depth.
std::uint32_t GreatestAntialiasLevel(IRendererDescriptor* renderer, bool depth32);

// Texture items: 0 low, 1 high; lighting items: 0 low, 1 medium, 2 high. A
// value past the lowest quality (a stored -1 among them) shows high.
int TextureQualityItem(std::uint32_t quality);
std::uint32_t TextureQualityOf(int item);
int LightmapQualityItem(std::uint32_t quality);
std::uint32_t LightmapQualityOf(int item);

// OK stores detailed objects only with a distance to draw them to.
bool DetailedObjectsOf(std::uint32_t distance, bool checked);

// The record OK writes when the page opens on `record` and the player
// changes nothing; none when the adapter offers no mode, where the page ends
// the program and nothing is stored.
std::optional<VideoValueSet> VideoPageRecord(const VideoValueSet& record, IRendererDescriptor* renderer);
