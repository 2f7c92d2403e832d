#include "VulkanCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>

namespace renderer {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHead = "vulkan-cache 1\nfingerprint ";
// Far above any real entry; a larger file is not this cache's.
constexpr off_t kLargest = 1 << 20;

std::optional<std::string> ReadRegularFile(const fs::path& file) {
    // O_NONBLOCK: a FIFO put in the cache's place must not stop the program.
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    std::optional<std::string> text;
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= kLargest) {
        text.emplace(static_cast<std::size_t>(status.st_size), '\0');
        std::size_t done = 0;
        while (done < text->size()) {
            const ssize_t got = read(fd, text->data() + done, text->size() - done);
            if (got <= 0) break;
            done += static_cast<std::size_t>(got);
        }
        if (done != text->size()) text.reset();
    }
    close(fd);
    return text;
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote <= 0) return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

}  // namespace

std::optional<std::string> VulkanCache::Load(const std::string& fingerprint) const {
    if (m_file.empty()) return std::nullopt;
    std::optional<std::string> text = ReadRegularFile(m_file);
    if (!text || !text->starts_with(kHead)) return std::nullopt;
    const std::size_t lengthStart = kHead.size();
    const std::size_t lengthEnd = text->find('\n', lengthStart);
    if (lengthEnd == std::string::npos) return std::nullopt;
    std::size_t length = 0;
    const char* first = text->data() + lengthStart;
    const char* last = text->data() + lengthEnd;
    if (auto [end, error] = std::from_chars(first, last, length); error != std::errc() || end != last)
        return std::nullopt;
    const std::size_t body = lengthEnd + 1;
    if (length != fingerprint.size() || text->size() - body < length ||
        text->compare(body, length, fingerprint) != 0)
        return std::nullopt;
    return text->substr(body + length);
}

void VulkanCache::Store(const std::string& fingerprint, const std::string& answer) const {
    if (m_file.empty()) return;
    std::error_code error;
    fs::create_directories(m_file.parent_path(), error);
    std::string temporary = m_file.string() + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return;
    const std::string text =
        std::string(kHead) + std::to_string(fingerprint.size()) + "\n" + fingerprint + answer;
    const bool written = WriteAll(fd, text);
    if (close(fd) != 0 || !written || rename(temporary.c_str(), m_file.c_str()) != 0)
        unlink(temporary.c_str());
}

fs::path DefaultVulkanCacheFile() {
    fs::path folder;
    // The base directory specification: a relative path is to be ignored.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/')
        folder = cache;
    else if (const char* home = std::getenv("HOME"); home && *home == '/')
        folder = fs::path(home) / ".cache";
    else
        return {};
    return folder / "quillfen-config" / "vulkan-devices";
}

}  // namespace renderer
