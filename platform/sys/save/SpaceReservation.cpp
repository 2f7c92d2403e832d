#include "platform/sys/save/SpaceReservation.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string>

#include "platform/sys/save/FileBytes.h"

namespace sys {

int Reserve(int fd, off_t oldLength, const std::string& text)
{
    const auto length = static_cast<off_t>(text.size());
    if (length == 0) return 0;
    int result = 0;
    do {
        result = fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, length);
    } while (result != 0 && errno == EINTR);
    if (result == 0) return 0;
    if (errno != EOPNOTSUPP && errno != ENOSYS) return errno;
    // The file system cannot reserve room: the part beyond the old end is
    // written first, and cut off again when it does not fit, before any old
    // byte is touched. What fits over the old bytes needs no new room.
    if (length <= oldLength) return 0;
    if (lseek(fd, oldLength, SEEK_SET) == oldLength &&
        WriteAll(fd, text.data() + oldLength, text.size() - static_cast<std::size_t>(oldLength)))
        return 0;
    const int error = errno != 0 ? errno : EIO;
    [[maybe_unused]] const int cut = ftruncate(fd, oldLength);
    return error;
}

}  // namespace sys
