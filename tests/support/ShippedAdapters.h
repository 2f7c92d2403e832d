// Adapters that reach every profile of the shipped database: one per profile
// its ids reach (the first pair of its list no earlier profile lists), and
// descriptions for the profiles only their pattern reaches, and one nothing
// knows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ShippedAdapter {
    std::uint32_t vendor = 0, device = 0;
    std::string description;
};

std::string ShippedProfilesText();
std::vector<ShippedAdapter> ShippedAdapters();
