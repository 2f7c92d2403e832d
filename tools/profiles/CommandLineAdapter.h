// An adapter described on the command line rather than by a renderer
// library: its answers are the ones given, with no screen modes.
#pragma once

#include "libs/renderer/FactsDescriptor.h"

class CommandLineAdapter final : public renderer::FactsDescriptor, public renderer::AdapterFacts {
public:
    CommandLineAdapter() { waterReflections = true; }

    bool Release() override { return true; }  // lives as long as the tool

private:
    const renderer::AdapterFacts& Facts() override { return *this; }
    std::vector<std::uint32_t> RefreshRates(std::int32_t, std::int32_t, bool) override { return {}; }
};
