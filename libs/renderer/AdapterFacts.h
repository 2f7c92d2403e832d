// What a renderer library reports about its display adapter, apart from the
// screen modes: one record for every descriptor (the system renderer, the
// scripted renderer, the tests' fake and the profile tool's command line).
#pragma once

#include <cstdint>
#include <string>

namespace renderer {

struct AdapterFacts {
    std::uint32_t vendorId = 0;
    std::uint32_t deviceId = 0;
    std::string description;
    std::uint64_t videoMemoryMiB = 0;
    std::uint32_t maxAntialias16 = 1;  // level counts, "off" included: at least 1
    std::uint32_t maxAntialias32 = 1;
    std::uint32_t maxAnisotropy = 1;
    bool waterReflections = false;

    std::uint32_t MaxAntialias(bool bits32) const { return bits32 ? maxAntialias32 : maxAntialias16; }

    bool operator==(const AdapterFacts&) const = default;
};

}  // namespace renderer
