#include "libs/renderer/system/choice/GpuChoice.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <numeric>

#include "libs/renderer/system/gpus/KernelDrivers.h"

namespace renderer {

namespace {

// Vendor ids from 0x10000 up are Khronos ids (Mesa's 0x10005), not PCI ids.
bool HasPciIds(const VulkanDevice& device)
{
    return device.vendorId != 0 && device.vendorId <= 0xFFFF;
}

int KindRank(GpuKind kind)
{
    switch (kind) {
        case GpuKind::Discrete: return 0;
        case GpuKind::Integrated: return 1;
        case GpuKind::Virtual: return 2;
        case GpuKind::Other: return 3;
        case GpuKind::Software: return 4;
        case GpuKind::StandIn: return 5;
        case GpuKind::DisplayOnly: return 6;
    }
    return 3;
}

// "10de:28a1" as Mesa's variables write a GPU's ids.
std::optional<std::pair<std::uint32_t, std::uint32_t>> ParseIds(std::string_view text)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::uint32_t vendor = 0, device = 0;
    const char* end = text.data() + text.size();
    auto [afterVendor, vendorError] = std::from_chars(text.data(), text.data() + colon, vendor, 16);
    auto [afterDevice, deviceError] = std::from_chars(text.data() + colon + 1, end, device, 16);
    if (vendorError != std::errc() || afterVendor != text.data() + colon || afterVendor == text.data() ||
        deviceError != std::errc() || afterDevice != end || afterDevice == text.data() + colon + 1)
        return std::nullopt;
    return std::make_pair(vendor, device);
}

// The value without the "!" that also asks for the GPU to drive the display.
std::string_view WithoutBang(std::string_view value)
{
    if (!value.empty() && value.back() == '!') value.remove_suffix(1);
    return value;
}

// DRI_PRIME's PCI tag "pci-0000_01_00_0" as an address "0000:01:00.0".
std::optional<std::string> ParsePciTag(std::string_view text)
{
    if (!text.starts_with("pci-") || text.size() != 16) return std::nullopt;
    std::string address(text.substr(4));
    address[4] = ':';
    address[7] = ':';
    address[10] = '.';
    return address;
}

template <class Predicate>
std::optional<std::size_t> FirstInOrder(const std::vector<std::size_t>& order,
                                        const std::vector<GpuCandidate>& gpus, Predicate predicate)
{
    for (std::size_t index : order)
        if (predicate(gpus[index])) return index;
    return std::nullopt;
}

bool HasIds(const GpuCandidate& gpu, std::pair<std::uint32_t, std::uint32_t> ids)
{
    return gpu.VendorId() == ids.first && gpu.DeviceId() == ids.second;
}

// The player's own choice, when it names a GPU of the list.
std::optional<GpuChoice> Selected(const std::vector<std::size_t>& order, const std::vector<GpuCandidate>& gpus,
                                  const GpuSelection& selection)
{
    if (auto ids = ParseIds(WithoutBang(selection.mesaVkDeviceSelect)))
        if (auto index = FirstInOrder(order, gpus, [&](const GpuCandidate& gpu) { return HasIds(gpu, *ids); }))
            return GpuChoice{*index, ChoiceReason::MesaVkDeviceSelect};

    const std::string_view prime = WithoutBang(selection.driPrime);
    std::optional<std::size_t> primed;
    if (auto ids = ParseIds(prime)) {
        primed = FirstInOrder(order, gpus, [&](const GpuCandidate& gpu) { return HasIds(gpu, *ids); });
    } else if (auto address = ParsePciTag(prime)) {
        primed = FirstInOrder(order, gpus,
                              [&](const GpuCandidate& gpu) { return gpu.pci && gpu.pci->address == *address; });
    } else if (!prime.empty() && prime != "0" && prime.find_first_not_of("0123456789") == std::string_view::npos) {
        // A number asks for a GPU other than the one the display runs on.
        primed = FirstInOrder(order, gpus, [](const GpuCandidate& gpu) {
            return !gpu.DrivesDisplay() && gpu.Kind() != GpuKind::Software && gpu.Kind() != GpuKind::StandIn;
        });
    }
    if (primed) return GpuChoice{*primed, ChoiceReason::DriPrime};

    if (selection.nvidiaPrimeOffload)
        if (auto index =
                FirstInOrder(order, gpus, [](const GpuCandidate& gpu) { return gpu.VendorId() == 0x10de; }))
            return GpuChoice{*index, ChoiceReason::NvidiaPrimeOffload};
    return std::nullopt;
}

// What sets the first of the order above the second.
ChoiceReason Precedence(const GpuCandidate& first, const GpuCandidate* second)
{
    if (first.Kind() == GpuKind::Software) return ChoiceReason::Software;
    if (!second) return ChoiceReason::Only;
    if (first.Kind() != second->Kind())
        return first.Kind() == GpuKind::Discrete ? ChoiceReason::Discrete : ChoiceReason::Integrated;
    if (first.Kind() == GpuKind::Discrete && first.DedicatedBytes() != second->DedicatedBytes())
        return ChoiceReason::MostDedicatedMemory;
    if (first.DrivesDisplay() != second->DrivesDisplay()) return ChoiceReason::BootDisplay;
    return ChoiceReason::FirstInOrder;
}

}  // namespace

std::uint32_t GpuCandidate::VendorId() const
{
    if (pci) return pci->vendorId;
    return vulkan && HasPciIds(*vulkan) ? vulkan->vendorId : 0;
}

std::uint32_t GpuCandidate::DeviceId() const
{
    if (pci) return pci->deviceId;
    return vulkan && HasPciIds(*vulkan) ? vulkan->deviceId : 0;
}

GpuKind GpuCandidate::Kind() const
{
    if (vulkan) {
        switch (vulkan->type) {
            case VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU: return GpuKind::Discrete;
            case VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU: return GpuKind::Integrated;
            case VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU: return GpuKind::Virtual;
            case VK_PHYSICAL_DEVICE_TYPE_CPU: return GpuKind::Software;
            default: return GpuKind::Other;
        }
    }
    if (pci) {
        switch (RoleOf(pci->kernelDriver)) {
            case DeviceRole::DisplayOnly: return GpuKind::DisplayOnly;
            case DeviceRole::StandsInForHost: return GpuKind::StandIn;
            case DeviceRole::Renders: break;
        }
        return pci->integrated ? GpuKind::Integrated : GpuKind::Discrete;
    }
    return GpuKind::Other;
}

std::uint64_t GpuCandidate::DedicatedBytes() const
{
    if (Kind() != GpuKind::Discrete) return 0;
    if (pci && pci->vramBytes != 0) return pci->vramBytes;
    return vulkan ? vulkan->largestDeviceLocalHeap : 0;
}

std::vector<GpuCandidate> JoinGpus(const std::vector<PciAdapter>& adapters,
                                   const std::vector<VulkanDevice>& devices)
{
    std::vector<GpuCandidate> gpus;
    std::vector<bool> taken(devices.size(), false);
    for (std::size_t i = 0; i < devices.size(); ++i)
        taken[i] = devices[i].api != DeviceApi::Vulkan;
    auto take = [&](auto matches) -> std::optional<VulkanDevice> {
        for (std::size_t i = 0; i < devices.size(); ++i)
            if (!taken[i] && matches(devices[i])) {
                taken[i] = true;
                return devices[i];
            }
        return std::nullopt;
    };
    for (const PciAdapter& adapter : adapters) {
        GpuCandidate gpu{
            adapter, take([&](const VulkanDevice& d) { return d.pciAddress == adapter.address; }), {}};
        if (!gpu.vulkan)
            gpu.vulkan = take([&](const VulkanDevice& d) {
                return !d.pciAddress && d.vendorId == adapter.vendorId && d.deviceId == adapter.deviceId;
            });
        if (!gpu.vulkan)
            for (const VulkanDevice& d : devices)
                if (d.api == DeviceApi::Gl && d.pciAddress == adapter.address && !gpu.gl) gpu.gl = d;
        gpus.push_back(std::move(gpu));
    }
    for (std::size_t i = 0; i < devices.size(); ++i)
        if (!taken[i]) gpus.push_back({std::nullopt, devices[i], {}});
    return gpus;
}

GpuSelection GpuSelection::FromEnvironment()
{
    auto get = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
    GpuSelection selection;
    selection.driPrime = get("DRI_PRIME");
    selection.mesaVkDeviceSelect = get("MESA_VK_DEVICE_SELECT");
    selection.nvidiaPrimeOffload = get("__NV_PRIME_RENDER_OFFLOAD") == "1";
    return selection;
}

std::optional<GpuChoice> ChooseGpu(const std::vector<GpuCandidate>& gpus, const GpuSelection& selection)
{
    // The order a game's renderer sorts adapters in: kind, then memory of
    // its own, then the boot display adapter, then the list's order (PCI
    // address order for sysfs's, the loader's for the rest). A display
    // device without 3D is no adapter to render on at all.
    std::vector<std::size_t> order(gpus.size());
    std::iota(order.begin(), order.end(), 0);
    std::erase_if(order, [&](std::size_t i) { return gpus[i].Kind() == GpuKind::DisplayOnly; });
    if (order.empty()) return std::nullopt;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const GpuCandidate& x = gpus[a];
        const GpuCandidate& y = gpus[b];
        if (KindRank(x.Kind()) != KindRank(y.Kind())) return KindRank(x.Kind()) < KindRank(y.Kind());
        if (x.DedicatedBytes() != y.DedicatedBytes()) return x.DedicatedBytes() > y.DedicatedBytes();
        return x.DrivesDisplay() && !y.DrivesDisplay();
    });
    if (auto selected = Selected(order, gpus, selection)) return selected;
    return GpuChoice{order[0], Precedence(gpus[order[0]], order.size() > 1 ? &gpus[order[1]] : nullptr)};
}

const char* GpuKindName(GpuKind kind)
{
    switch (kind) {
        case GpuKind::Discrete: return "discrete";
        case GpuKind::Integrated: return "integrated";
        case GpuKind::Virtual: return "virtual";
        case GpuKind::Software: return "software";
        case GpuKind::Other: return "other";
        case GpuKind::StandIn: return "stand-in for the host's GPU";
        case GpuKind::DisplayOnly: return "display only";
    }
    return "other";
}

const char* ChoiceReasonText(ChoiceReason reason)
{
    switch (reason) {
        case ChoiceReason::MesaVkDeviceSelect: return "the player chose it with MESA_VK_DEVICE_SELECT";
        case ChoiceReason::DriPrime: return "the player chose it with DRI_PRIME";
        case ChoiceReason::NvidiaPrimeOffload:
            return "NVIDIA's PRIME render offload (__NV_PRIME_RENDER_OFFLOAD=1)";
        case ChoiceReason::Only: return "the only GPU";
        case ChoiceReason::Discrete: return "a discrete GPU, which games prefer to an integrated one";
        case ChoiceReason::MostDedicatedMemory: return "the discrete GPU with the most memory of its own";
        case ChoiceReason::Integrated: return "no discrete GPU: the integrated one";
        case ChoiceReason::BootDisplay: return "the boot display adapter, among GPUs alike";
        case ChoiceReason::FirstInOrder: return "the first by PCI address, among GPUs alike";
        case ChoiceReason::Software: return "no GPU: the processor renders";
    }
    return "";
}

}  // namespace renderer
