#include "libs/renderer/system/vulkan/VulkanCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <vector>

#include "libs/base/FileRead.h"

namespace renderer {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHead = "vulkan-cache 1\nfingerprint ";
// Far above any real entry; a larger file is not this cache's.
constexpr std::size_t kLargest = 1 << 20;

bool WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote <= 0) return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

}  // namespace

std::optional<std::string> VulkanCache::Load(const std::string& fingerprint) const
{
    if (m_file.empty()) return std::nullopt;
    // A regular file only: a FIFO put in the cache's place must not stop
    // the program.
    std::vector<char> bytes;
    if (!base::ReadWholeFile(m_file.c_str(), kLargest, bytes)) return std::nullopt;
    const std::string text(bytes.begin(), bytes.end());
    if (!text.starts_with(kHead)) return std::nullopt;
    const std::size_t lengthStart = kHead.size();
    const std::size_t lengthEnd = text.find('\n', lengthStart);
    if (lengthEnd == std::string::npos) return std::nullopt;
    std::size_t length = 0;
    const char* first = text.data() + lengthStart;
    const char* last = text.data() + lengthEnd;
    if (auto [end, error] = std::from_chars(first, last, length); error != std::errc() || end != last)
        return std::nullopt;
    const std::size_t body = lengthEnd + 1;
    if (length != fingerprint.size() || text.size() - body < length ||
        text.compare(body, length, fingerprint) != 0)
        return std::nullopt;
    return text.substr(body + length);
}

// Not flushed to disk: a cache entry cut short by a crash is a miss, and
// the flush would cost the start that writes it.
void VulkanCache::Store(const std::string& fingerprint, const std::string& answer) const
{
    if (m_file.empty()) return;
    std::error_code error;
    fs::create_directories(m_file.parent_path(), error);
    std::string temporary = m_file.string() + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return;
    const std::string text = std::string(kHead) + std::to_string(fingerprint.size()) + "\n" + fingerprint + answer;
    const bool written = WriteAll(fd, text);
    if (close(fd) != 0 || !written || rename(temporary.c_str(), m_file.c_str()) != 0) unlink(temporary.c_str());
}

fs::path DefaultVulkanCacheFile()
{
    fs::path folder;
    // As the XDG base directories are meant: a relative XDG_CACHE_HOME is ignored.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/')
        folder = cache;
    else if (const char* home = std::getenv("HOME"); home && *home == '/')
        folder = fs::path(home) / ".cache";
    else
        return {};
    return folder / "quillfen-config" / "vulkan-devices";
}

}  // namespace renderer
