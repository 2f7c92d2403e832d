// Everything that can change what the Vulkan helper answers, written out as
// text: a cached answer is used only under exactly the same text.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace renderer {

struct FingerprintSources {
    std::filesystem::path sysfsRoot = "/sys";
    std::string kernelRelease;             // uname's release
    std::vector<std::string> environment;  // "NAME=value" entries

    // The running machine: uname, the process environment.
    static FingerprintSources OfThisMachine(std::filesystem::path sysfsRoot);
};

// The lines, in this order:
//   format <the helper's answer version>
//   kernel <release>
//   pci <address> <vendor> <device>            each display-class PCI device
//   env <NAME=value>                           each variable that picks drivers or
//                                              where they are looked for, sorted
//   manifest <path> <size> <mtime>             each driver and implicit layer
//                                              manifest the loader would read
//   driver <library_path> <file> <size> <mtime>  the library a driver manifest names
// A file that cannot be read is written as "missing".
std::string VulkanFingerprint(const FingerprintSources& sources);

// The "library_path" string of a driver manifest (JSON), escapes undone;
// empty when there is none.
std::string ManifestLibraryPath(const std::string& manifest);

}  // namespace renderer
