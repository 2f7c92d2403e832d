// Adapter names from the PCI id database, through libpci loaded at run time.
#pragma once

#include <cstdint>
#include <string>

namespace renderer {

// "<vendor name> <device name>" for the ids, as the database at
// `pciIdsPath` names them: "NVIDIA Corporation GA106 [GeForce RTX 3060 Lite
// Hash Rate]". A device the database lacks reads "<vendor name> Device
// 2504". Empty when the vendor is unknown, the database unreadable or libpci
// missing.
std::string LookupPciName(const std::string& pciIdsPath, std::uint32_t vendorId, std::uint32_t deviceId);

}  // namespace renderer
