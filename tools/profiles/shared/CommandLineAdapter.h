// An adapter described on the command line rather than by a renderer
// library: its answers are the ones given. Its screen has every mode of the
// game at the colour depths given (both by default), at 60 Hz.
#pragma once

#include "libs/renderer/FactsDescriptor.h"

class CommandLineAdapter final : public renderer::FactsDescriptor, public renderer::AdapterFacts {
public:
    CommandLineAdapter() { waterReflections = true; }

    bool Release() override { return true; }  // lives as long as the tool

    bool depth16 = true;
    bool depth32 = true;

private:
    const renderer::AdapterFacts& Facts() override { return *this; }
    std::vector<std::uint32_t> RefreshRates(std::int32_t, std::int32_t, bool bits32) override
    {
        if (bits32 ? depth32 : depth16) return {60};
        return {};
    }
};
