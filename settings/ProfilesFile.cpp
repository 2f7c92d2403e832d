#include "settings/ProfilesFile.h"

#include "platform/sys/FileRead.h"
#include "settings/ConfigData.h"

bool ReadProfilesFile(const char* path, std::vector<char>& bytes)
{
    return sys::ReadWholeFile(path, kMaxDataFileBytes, bytes);
}
