// `explain`'s list of the GPUs the renderer found, the one it describes
// marked with the reason. Asked only of a renderer library that offers it
// (RendererGpus.h).
#pragma once

#include <vector>

#include "libs/renderer/RendererGpus.h"
#include "tools/profiles/explain/Explanation.h"

// Every GPU `describe` hands over, in its order.
std::vector<explain::Gpu> ListGpus(DescribeRendererGpusFn describe, IRendererDescriptor* renderer);
