// A profile database of realistic size and shape for the detection
// benchmark, made from the display adapters and boards listed in pci.ids.
#pragma once

#include <cstdint>
#include <string>

struct BenchDatabase {
    std::string xml;
    std::size_t profiles = 0;
    // The identity of the last profile, which no earlier profile shares.
    std::uint32_t lastVendor = 0;
    std::uint32_t lastDevice = 0;
};

// One profile per display device of pci.ids and one per board (subsystem
// entry) of such a device: vendor, device list, a search pattern made from
// its name and three "Memory" elements.
BenchDatabase MakeBenchDatabase(const char* pciIdsPath);
