// The game's screen modes as the renderer reports them: whether it has a
// mode at a colour depth, and its refresh rates there. The record's own
// queries and the Video page's values both go through these.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/RendererDescriptor.h"

using RateList = std::vector<std::int32_t>;

// True when the ResolutionTable mode has at least one refresh rate at that depth.
bool IsModeSupported(IRendererDescriptor* renderer, std::int32_t resolution, bool depth32);

// The mode's refresh rates at that depth, in the renderer's order.
void GetRefreshRates(IRendererDescriptor* renderer, std::int32_t resolution, bool depth32, RateList& rates);
