#include "platform/sys/save/InPlaceWrite.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/sys/save/FileBytes.h"
#include "platform/sys/save/SpaceReservation.h"

namespace sys {

int WriteInPlace(int fd, const std::string& text)
{
    struct stat status {};
    if (fstat(fd, &status) != 0) return errno;
    if (const int error = Reserve(fd, status.st_size, text)) return error;
    if (lseek(fd, 0, SEEK_SET) != 0 || !WriteAll(fd, text.data(), text.size()) ||
        ftruncate(fd, static_cast<off_t>(text.size())) != 0 || fsync(fd) != 0)
        return errno != 0 ? errno : EIO;  // a write of nothing sets none
    return 0;
}

}  // namespace sys
