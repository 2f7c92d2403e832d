#include "libs/base/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <utility>

namespace base {

namespace {

// Closes the descriptor on every way out.
struct FileDescriptor {
    int fd;
    ~FileDescriptor()
    {
        if (fd >= 0) close(fd);
    }
};

// Opens `path` for reading when it is a regular file, without waiting for
// what a FIFO or a device would wait for; `status` then holds its status.
// -1, with `why` set, otherwise.
int OpenRegularFile(const char* path, struct stat& status, int& why)
{
    // O_NONBLOCK: opening a FIFO must not wait for a writer that never comes.
    // It is irrelevant once the file is known to be a regular one.
    FileDescriptor file{open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) {
        why = errno;
        return -1;
    }
    if (fstat(file.fd, &status) != 0) {
        why = errno;
        return -1;
    }
    if (!S_ISREG(status.st_mode)) {
        why = KindError(status.st_mode);
        return -1;
    }
    return std::exchange(file.fd, -1);
}

}  // namespace

int KindError(mode_t mode)
{
    if (S_ISDIR(mode)) return EISDIR;
    if (S_ISFIFO(mode)) return kErrorIsFifo;
    if (S_ISSOCK(mode)) return kErrorIsSocket;
    return kErrorIsDevice;
}

bool IsKindError(int error)
{
    return error == EISDIR || error == kErrorIsFifo || error == kErrorIsDevice || error == kErrorIsSocket;
}

bool ReadWholeFile(const char* path, std::size_t maxBytes, std::vector<char>& bytes, int* error)
{
    bytes.clear();
    bytes.shrink_to_fit();
    int ignored = 0;
    int& why = error ? *error : ignored;
    why = 0;

    struct stat status {};
    FileDescriptor file{OpenRegularFile(path, status, why)};
    if (file.fd < 0) return false;
    if (status.st_size < 0 || static_cast<std::uint64_t>(status.st_size) > maxBytes) {
        why = EFBIG;
        return false;
    }

    const auto length = static_cast<std::size_t>(status.st_size);
    std::vector<char> buffer(length);
    std::size_t done = 0;
    while (done < length) {
        const ssize_t got = read(file.fd, buffer.data() + done, length - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {  // an error, or the file shrank under us
            why = got < 0 ? errno : EIO;
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    bytes = std::move(buffer);
    return true;
}

bool IsReadableFile(const char* path, std::size_t maxBytes)
{
    struct stat status {};
    int why = 0;
    const FileDescriptor file{OpenRegularFile(path, status, why)};
    return file.fd >= 0 && static_cast<std::uint64_t>(status.st_size) <= maxBytes;
}

std::optional<std::string> ReadSmallFile(const char* path, std::size_t maxBytes)
{
    struct stat status {};
    int why = 0;
    FileDescriptor file{OpenRegularFile(path, status, why)};
    if (file.fd < 0) return std::nullopt;
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(file.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) return text;
        if (static_cast<std::size_t>(got) > maxBytes - text.size()) return std::nullopt;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace base
