#include "settings/ProfilesFile.h"

#include "libs/base/FileRead.h"
#include "settings/DataFileLimit.h"

bool ReadProfilesFile(const char* path, std::vector<char>& bytes)
{
    return base::ReadWholeFile(path, kMaxDataFileBytes, bytes);
}
