// The adapter a scripted renderer pretends to drive, and its plain-text
// description (the file adapter.txt beside the library; the format is set
// out in docs/scripted-renderer.md).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "libs/renderer/AdapterFacts.h"

namespace scripted {

// A screen mode at one colour depth.
struct Mode {
    std::int32_t width;
    std::int32_t height;
    bool bits32;
    auto operator<=>(const Mode&) const = default;
};

struct Adapter {
    static renderer::AdapterFacts NoAnisotropy()
    {
        renderer::AdapterFacts facts;
        facts.maxAnisotropy = 0;
        return facts;
    }

    // No anisotropy and no water reflections unless the text says so.
    renderer::AdapterFacts facts = NoAnisotropy();
    // The refresh rates of each offered mode, in the order given (0 = the
    // display's default rate). A mode that is not listed is not offered.
    std::map<Mode, std::vector<std::uint32_t>> rates;
};

// The adapter a text describes. Keys the text lacks keep the values above;
// lines that are not understood are passed over.
Adapter ParseAdapter(std::string_view text);

// The adapter used when there is no description file: every mode at both
// depths, at 60 and 75 Hz.
Adapter DefaultAdapter();

}  // namespace scripted
