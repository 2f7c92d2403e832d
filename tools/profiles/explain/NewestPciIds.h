// The PCI id list `explain` names adapters by and checks ids against. The
// database is made from the drivers' tables, whose pci.ids is as new as
// Debian's newest suite; the system's may be years older and then knows
// none of the newest chips. So the newest list to be found is read: the
// tables' copy where they were fetched, else the system's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct PciIdsFile {
    std::string path;
    std::string version;  // its "Version:" line, "2026.10.24"; empty without one
    bool readable = false;
};

// Where the drivers' tables are: $CONFIG_PROFILE_TABLES, else the folder
// scripts/install-deps.sh fetches them into.
std::string ProfileTablesFolder();

// The lists there are to choose from, the preferred first: the tables'
// copy, then the system's.
std::vector<std::string> PciIdsCandidates();

// The newest readable list of `candidates` by its version, the earlier of
// two alike; the last candidate (the system's), not readable, when none is.
PciIdsFile NewestPciIds(const std::vector<std::string>& candidates);

// The pci.ids version a database's header names as the one it was made from
// ("pci.ids 0.0~2026.10.24-1" reads "2026.10.24"); empty when it names none.
std::string MadeFromPciIds(std::string_view database);
