// The player's cache of the Vulkan helper's answer, kept under the
// fingerprint of everything that could change it (VulkanFingerprint.h), so
// that a later start on the same hardware and drivers loads no driver.
//
// The file holds one entry:
//   vulkan-cache 1
//   fingerprint <length in bytes>
//   <the fingerprint text><the answer text>
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace renderer {

class VulkanCache {
public:
    // `file` empty: no cache, nothing is read or written.
    explicit VulkanCache(std::filesystem::path file) : m_file(std::move(file)) {}

    // The answer stored under exactly `fingerprint`; nothing when the file is
    // missing, unreadable, not a regular file, of another layout or made on
    // another fingerprint.
    std::optional<std::string> Load(const std::string& fingerprint) const;

    // Replaces the entry in one rename, so a reader never sees half of it. A
    // folder or file that cannot be written leaves things as they were.
    void Store(const std::string& fingerprint, const std::string& answer) const;

private:
    std::filesystem::path m_file;
};

// $XDG_CACHE_HOME/quillfen-config/vulkan-devices, else the same under
// ~/.cache; empty when neither place is known.
std::filesystem::path DefaultVulkanCacheFile();

}  // namespace renderer
