#include "settings/ProfilesFile.h"

#include "libs/base/FileRead.h"
#include "libs/base/GameFiles.h"

bool ReadProfilesFile(const char* path, std::vector<char>& bytes)
{
    return base::ReadWholeFile(path, kMaxDataFileBytes, bytes);
}
