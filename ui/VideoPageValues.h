// What the Video page makes of the record and the adapter, as values: the
// modes it offers, what each control shows for the record (VideoPageShown,
// the whole of FillControls), and what OK stores from what the controls hold
// (StoredOnOK). The page only moves these values in and out of its controls;
// VideoPageRecord puts the two together into the record OK writes when the
// player changes nothing, which the profile database tool prints as the last
// steps of a detection.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/RendererDescriptor.h"
#include "settings/ModeQueries.h"
#include "record/ValueSets.h"

class CConfigData;

// What the page asks of the adapter: the screen modes through the record's
// queries on the page (CConfigData's IsModeSupported and GetRefreshRates),
// through the same queries over the renderer in the profile database tool;
// the antialias levels, the anisotropy and the water reflections of the
// renderer descriptor.
struct PageAdapter {
    std::function<bool(std::int32_t mode, bool depth32)> isModeSupported;
    std::function<void(std::int32_t mode, bool depth32, RateList& rates)> getRefreshRates;
    IRendererDescriptor* renderer = nullptr;
};
PageAdapter AdapterOf(CConfigData& config);
PageAdapter AdapterOf(IRendererDescriptor* renderer);

// The ResolutionTable modes the adapter has at either depth, in table order:
// the items of the mode list.
std::vector<std::int32_t> OfferedModes(const PageAdapter& adapter);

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
DepthButtons DepthButtonsFor(const PageAdapter& adapter, std::int32_t mode);

// The refresh rates listed after the default entry: the mode's rates at that
// depth, ascending as unsigned numbers, equal rates kept.
RateList ListedRefreshRates(const PageAdapter& adapter, std::int32_t mode, bool depth32);
// The data of the rate list's items: the default entry's 0, then `listed`.
RateList RateItems(const RateList& listed);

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

// Every control of the page as filling it from a record leaves it, in the
// order the page fills them.
struct VideoPageShown {
    std::size_t modeItem = 0;   // into the offered modes
    bool depth32Asked = false;  // checked first, then `depthButtons` may switch it
    bool vsync = false;
    bool waterEnabled = false;
    bool waterReflections = false;
    bool detailedObjects = false;  // also whether the distance edit is enabled
    std::uint32_t doDrawDist = 0;
    std::uint32_t greatestAnisotropy = 0;  // the up-down's upper limit, low 16 bits
    std::uint32_t anisotropy = 0;          // shown as it stands, even above the range
    int textureItem = 0;
    int lightmapItem = 0;
    bool bumpMapping = false;
    bool textureCompression = false;
    bool eyeCandy = false;
    // The rate list and the antialias range go by the depth the record asks
    // for, although the depth buttons may switch it: the list then stays
    // until the player changes the mode or the depth, the range until the
    // page is filled again.
    RateList listedRates;
    std::uint32_t greatestAntialias = 0;
    DepthButtons depthButtons;
    std::size_t rateItem = 0;  // 0: the default entry
    std::uint32_t antialias = 0;
};
// `modes` are the offered modes, at least one.
VideoPageShown ShownOnPage(const VideoValueSet& record, const PageAdapter& adapter,
                           const std::vector<std::int32_t>& modes);

// What OK reads from the controls.
struct VideoPageChoice {
    std::int32_t mode = 0;  // the selected mode item's data
    bool depth32 = false;
    std::int32_t refreshRate = 0;  // the selected rate item's data
    bool vsync = false;
    std::uint32_t antialias = 0;   // the level last shown
    std::uint32_t anisotropy = 0;  // the value last shown
    std::uint32_t doDrawDist = 0;  // the edit's text as an unsigned number, unbounded
    bool detailedChecked = false;
    int textureItem = 0;
    int lightmapItem = 0;
    bool textureCompression = false;
    bool bumpMapping = false;
    bool waterReflections = false;
    bool eyeCandy = false;
};
// What the controls hold right after they showed `shown`.
VideoPageChoice ChoiceShown(const VideoPageShown& shown, const std::vector<std::int32_t>& modes);
// The video fields OK stores from the controls.
VideoValueSet StoredOnOK(const VideoPageChoice& choice);

// The record OK writes when the page opens on `record` and the player
// changes nothing; none when the adapter offers no mode, where the page ends
// the program and nothing is stored.
std::optional<VideoValueSet> VideoPageRecord(const VideoValueSet& record, const PageAdapter& adapter);
