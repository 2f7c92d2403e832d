// The adapter a scripted renderer pretends to drive, and its plain-text
// description (the file adapter.txt beside the library; the format is set
// out in docs/scripted-renderer.md).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace scripted {

// A screen mode at one colour depth.
struct Mode {
    std::int32_t width;
    std::int32_t height;
    bool bits32;
    auto operator<=>(const Mode&) const = default;
};

struct Adapter {
    std::uint32_t vendorId = 0;
    std::uint32_t deviceId = 0;
    std::string description;
    std::uint64_t videoMemory = 0;  // MiB
    // The refresh rates of each offered mode, in the order given (0 = the
    // display's default rate). A mode that is not listed is not offered.
    std::map<Mode, std::vector<std::uint32_t>> rates;
    std::uint32_t maxAntialias[2] = {1, 1};  // [bits32]; at least 1
    std::uint32_t maxAnisotropy = 0;
    bool waterReflections = false;
};

// The adapter a text describes. Keys the text lacks keep the values above;
// lines that are not understood are passed over.
Adapter ParseAdapter(std::string_view text);

// The adapter used when there is no description file: every mode at both
// depths, at 60 and 75 Hz.
Adapter DefaultAdapter();

}  // namespace scripted
