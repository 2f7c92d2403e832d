#include "tools/profiles/GpuListing.h"

#include <cstdio>

#include "tools/profiles/Printable.h"

using json = nlohmann::ordered_json;

namespace {

void AddGpu(void* context, const RendererGpu* gpu)
{
    json entry;
    entry["address"] = *gpu->address ? json(gpu->address) : json(nullptr);
    entry["vendor"] = gpu->vendorId;
    entry["device"] = gpu->deviceId;
    entry["name"] = gpu->name;
    entry["kind"] = gpu->kind;
    entry["videoMemory"] = gpu->memoryMiB;
    entry["drivesDisplay"] = gpu->drivesDisplay;
    entry["answeredBy"] = gpu->answeredBy;
    entry["chosen"] = gpu->chosen;
    if (gpu->chosen) entry["reason"] = gpu->reason;
    static_cast<json*>(context)->push_back(std::move(entry));
}

}  // namespace

json ListGpus(DescribeRendererGpusFn describe, IRendererDescriptor* renderer)
{
    json gpus = json::array();
    describe(renderer, AddGpu, &gpus);
    return gpus;
}

void PrintGpus(std::ostream& out, const json& gpus)
{
    out << "GPUs found (* the one described)\n";
    if (gpus.empty()) out << "  none\n";
    for (const json& gpu : gpus) {
        char ids[32];
        std::snprintf(ids, sizeof ids, "%04x:%04x", gpu["vendor"].get<unsigned>(), gpu["device"].get<unsigned>());
        out << (gpu["chosen"].get<bool>() ? "  * " : "    ")
            << (gpu["address"].is_null() ? std::string("no PCI slot") : gpu["address"].get<std::string>()) << ' '
            << ids << ' ' << "\"" << Printable(gpu["name"].get<std::string>()) << "\""
            << ", " << gpu["kind"].get<std::string>() << ", " << gpu["videoMemory"] << " MiB of its own"
            << (gpu["drivesDisplay"].get<bool>() ? ", drives the display" : "") << "; answered by "
            << gpu["answeredBy"].get<std::string>() << '\n';
        if (gpu.contains("reason")) out << "      chosen: " << gpu["reason"].get<std::string>() << '\n';
    }
}
