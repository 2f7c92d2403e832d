// Reading the profile database's bytes, as detection does.
#pragma once

#include <vector>

// Reads the database at `path` whole into `bytes`. Far above any real
// database (a 100 MB one is still read), yet small enough that a file
// mistaken for it cannot exhaust the memory of the machine; the limit also
// keeps the length within the 32 bits the engine takes. False, with `bytes`
// empty, when the file cannot be read or is over the limit.
bool ReadProfilesFile(const char* path, std::vector<char>& bytes);
