// What a renderer library can tell the maintainer beyond its descriptor:
// every GPU it found and which one it describes, as a browser's GPU page
// lists them. The program never asks; the profile tool's `explain` does,
// through the optional export DescribeRendererGpus.
#pragma once

#include <cstdint>

#include "engine/RendererDescriptor.h"

extern "C" {

struct RendererGpu {
    const char* address;  // "0000:01:00.0"; "" without a PCI slot (llvmpipe)
    std::uint32_t vendorId;
    std::uint32_t deviceId;
    const char* name;         // the description the descriptor would give for it
    const char* kind;         // "discrete", "integrated", "virtual", "software", "other",
                              // "stand-in for the host's GPU", "display only"
    std::uint64_t memoryMiB;  // memory of its own; 0 when unknown or shared
    bool drivesDisplay;       // the boot display adapter
    const char* answeredBy;   // "Vulkan and sysfs", "OpenGL and sysfs", "sysfs", "Vulkan"
    bool chosen;              // the one the descriptor describes
    const char* reason;       // why it was chosen; "" for the others
};

// Hands each GPU to `onGpu` in the order found; `renderer` must come from
// the same library's CreateRendererDescriptor.
using RendererGpuReceiver = void (*)(void* context, const RendererGpu* gpu);
using DescribeRendererGpusFn = void (*)(IRendererDescriptor* renderer, RendererGpuReceiver onGpu, void* context);
}
