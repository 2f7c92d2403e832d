// `explain`'s list of the GPUs the renderer found, the one it describes
// marked with the reason, as a browser's GPU page marks the active GPU.
// Asked only of a renderer library that offers it (RendererGpus.h).
#pragma once

#include <ostream>

#include <nlohmann/json.hpp>

#include "libs/renderer/RendererGpus.h"

// The GPUs as a JSON array, one object each: address (null without a PCI
// slot), vendor, device, name, kind, videoMemory (MiB of its own),
// drivesDisplay, answeredBy, chosen, and for the chosen one its reason.
nlohmann::ordered_json ListGpus(DescribeRendererGpusFn describe, IRendererDescriptor* renderer);

// "GPUs found", one line each, the chosen one marked with '*' and its reason.
void PrintGpus(std::ostream& out, const nlohmann::ordered_json& gpus);
