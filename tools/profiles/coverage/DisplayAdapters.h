// The display adapters of the PCI id list.
//
// The list has no device class per device (its class section names classes
// only), so display adapters are told apart by vendor and name: a device of
// one of the graphics vendors (kGraphicsVendors) whose name says it draws
// (a brand such as GeForce or Radeon, a chip family such as GA106 or
// Navi 21, or "Graphics", "VGA", "Display") and says nothing of another
// function (audio, USB, a bridge). Names in the list that carry neither a
// brand nor a family, and adapters of vendors outside the table, are missed.
#pragma once

#include <string>
#include <vector>

#include "libs/renderer/system/gpus/PciIds.h"

// Whether a device's name says it draws, and nothing of another function.
bool IsDisplayName(const std::string& name);

// The display adapters, in the list's order.
std::vector<const renderer::PciDevice*> DisplayAdapters(const renderer::PciIds& ids);
