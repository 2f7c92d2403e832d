// Everything that can change what the Vulkan helper answers, written out as
// text: a cached answer is used only under exactly the same text.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace renderer {

struct FingerprintSources {
    std::filesystem::path sysfsRoot = "/sys";
    std::filesystem::path deviceNodes = "/dev/dri";  // the DRM cards' and render nodes' device files
    std::filesystem::path systemConfig = "/etc";     // the system's configuration folder, vulkan/icd.d in it
    std::string kernelRelease;                       // uname's release
    std::vector<std::string> environment;            // "NAME=value" entries
    // Who asks: a driver opens what these may open.
    uid_t userId = 0;
    gid_t groupId = 0;
    std::vector<gid_t> groups;  // the supplementary groups

    // The running machine: uname, the process environment and credentials.
    static FingerprintSources OfThisMachine(std::filesystem::path sysfsRoot);
};

// The lines, in this order:
//   format <the helper's answer version>
//   kernel <release>
//   user <uid> <gid> groups <gid>...           who asks, the groups sorted
//   pci <address> <vendor> <device> <driver>   each display-class PCI device and
//                                              the kernel driver bound to it, or -
//   node <path> <mode> <uid> <gid> <access>    each DRM card and render node, and
//                                              whether this process may open it
//                                              to read and write (ACLs included)
//   env <NAME=value>                           each variable that picks drivers or
//                                              where they are looked for, sorted
//   manifest <path> <stamp>                    each driver and implicit layer
//                                              manifest the loader would read
//   driver <library_path> <file> <stamp>       the library a driver manifest names
// A file's stamp is its size, modification time, mode, owner and group, or
// "missing" when it cannot be read.
std::string VulkanFingerprint(const FingerprintSources& sources);

// The "library_path" string of a driver manifest (JSON), escapes undone;
// empty when there is none.
std::string ManifestLibraryPath(const std::string& manifest);

}  // namespace renderer
