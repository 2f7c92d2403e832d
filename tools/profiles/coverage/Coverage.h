// `coverage`: detection run for every display adapter of a PCI id list (its
// ids, its name as the system renderer describes it, one amount of video
// memory), and what it shows: per profile the adapters it takes by ids and
// by name, the adapters that get the fallback or stop detection, and the
// profiles no known adapter reaches.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "libs/renderer/system/gpus/PciIds.h"

nlohmann::ordered_json Coverage(std::string_view text, const std::string& path, const renderer::PciIds& ids,
                                std::uint64_t memoryMiB);

void PrintCoverage(std::ostream& out, const nlohmann::ordered_json& coverage);

// 2 when the database is refused, else 0.
int CoverageStatus(const nlohmann::ordered_json& coverage);
