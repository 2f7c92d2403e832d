#include "detect/ProfilesFile.h"

#include <cstddef>

#include "platform/sys/FileRead.h"

namespace {

constexpr std::size_t kMaxProfilesBytes = std::size_t{256} << 20;

}  // namespace

bool ReadProfilesFile(const char* path, std::vector<char>& bytes) {
    return sys::ReadWholeFile(path, kMaxProfilesBytes, bytes);
}
