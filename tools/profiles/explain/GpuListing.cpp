#include "tools/profiles/explain/GpuListing.h"

namespace {

void AddGpu(void* context, const RendererGpu* gpu)
{
    explain::Gpu entry;
    if (*gpu->address) entry.address = gpu->address;
    entry.vendor = gpu->vendorId;
    entry.device = gpu->deviceId;
    entry.name = gpu->name;
    entry.kind = gpu->kind;
    entry.videoMemory = gpu->memoryMiB;
    entry.drivesDisplay = gpu->drivesDisplay;
    entry.answeredBy = gpu->answeredBy;
    entry.chosen = gpu->chosen;
    if (gpu->chosen) entry.reason = gpu->reason;
    static_cast<std::vector<explain::Gpu>*>(context)->push_back(std::move(entry));
}

}  // namespace

std::vector<explain::Gpu> ListGpus(DescribeRendererGpusFn describe, IRendererDescriptor* renderer)
{
    std::vector<explain::Gpu> gpus;
    describe(renderer, AddGpu, &gpus);
    return gpus;
}
