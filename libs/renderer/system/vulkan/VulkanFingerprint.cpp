#include "libs/renderer/system/vulkan/VulkanFingerprint.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <sstream>

#include "libs/base/FileRead.h"
#include "libs/renderer/system/gpus/SysfsAdapters.h"
#include "libs/renderer/system/vulkan/VulkanAnswer.h"

extern char** environ;

namespace renderer {

namespace fs = std::filesystem;

namespace {

// Variables the Vulkan loader, Mesa's drivers and device-select layer,
// NVIDIA's driver and layer, and the dynamic linker read to choose drivers
// and devices, or where to look for them; and those the choice of the GPU
// the game renders on reads (GpuSelection).
bool ChoosesDrivers(const std::string& entry)
{
    static const char* const kPrefixes[] = {"VK_",
                                            "MESA_",
                                            "DRI_PRIME=",
                                            "__NV_",
                                            "__VK_",
                                            "__EGL_",
                                            "__GLX_VENDOR_LIBRARY_NAME=",
                                            "LD_LIBRARY_PATH=",
                                            "LD_PRELOAD=",
                                            "XDG_CONFIG_HOME=",
                                            "XDG_CONFIG_DIRS=",
                                            "XDG_DATA_HOME=",
                                            "XDG_DATA_DIRS=",
                                            "HOME="};
    return std::any_of(std::begin(kPrefixes), std::end(kPrefixes),
                       [&](const char* prefix) { return entry.starts_with(prefix); });
}

class Environment {
public:
    explicit Environment(const std::vector<std::string>& entries) : m_entries(entries) {}

    // The value when set and not empty.
    std::optional<std::string> Get(const std::string& name) const
    {
        for (const std::string& entry : m_entries)
            if (entry.size() > name.size() + 1 && entry.starts_with(name) && entry[name.size()] == '=')
                return entry.substr(name.size() + 1);
        return std::nullopt;
    }

private:
    const std::vector<std::string>& m_entries;
};

std::vector<std::string> Split(const std::string& list)
{
    std::vector<std::string> parts;
    std::stringstream stream(list);
    for (std::string part; std::getline(stream, part, ':');)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

std::string Octal(unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%o", value);
    return text;
}

// Mode, owner and group: who may read the file.
std::string Permissions(const struct stat& status)
{
    return Octal(status.st_mode & 07777) + " " + std::to_string(status.st_uid) + " " +
           std::to_string(status.st_gid);
}

std::string FileStamp(const fs::path& file)
{
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) return "missing";
    return std::to_string(status.st_size) + " " + std::to_string(status.st_mtim.tv_sec) + "." +
           std::to_string(status.st_mtim.tv_nsec) + " " + Permissions(status);
}

// A device file's times say nothing; who may open it says whether a driver
// finds its device. The kernel's own answer counts ACLs too, which is how a
// desktop session hands the player the render nodes.
std::string NodeStamp(const fs::path& node)
{
    struct stat status {};
    if (stat(node.c_str(), &status) != 0) return "missing";
    // Without AT_EACCESS the kernel answers itself, ACLs included; with it,
    // a C library on a kernel without faccessat2 answers from the mode bits
    // alone. The real ids are the effective ones unless set-id.
    const int flags = getuid() == geteuid() && getgid() == getegid() ? 0 : AT_EACCESS;
    const bool open = faccessat(AT_FDCWD, node.c_str(), R_OK | W_OK, flags) == 0;
    return Permissions(status) + (open ? " rw" : " -");
}

// The DRM cards and render nodes, in name order.
std::vector<fs::path> DeviceNodes(const fs::path& folder)
{
    std::vector<fs::path> nodes;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) nodes.push_back(entry.path());
    }
    std::sort(nodes.begin(), nodes.end());
    return nodes;
}

// The name of the kernel driver bound to a PCI device; "-" when none is.
std::string BoundDriver(const fs::path& sysfsRoot, const std::string& address)
{
    std::error_code error;
    const fs::path driver = fs::read_symlink(sysfsRoot / "bus/pci/devices" / address / "driver", error);
    return error ? "-" : driver.filename().string();
}

// One kind of XDG base directory: the user's own ($<kind>_HOME, else
// ~/<fallback>), then the system's ($<kind>_DIRS, else `systemDefault`).
void AddBaseFolders(const Environment& env, const std::string& kind, const char* fallback,
                    const char* systemDefault, std::vector<fs::path>& folders)
{
    const std::string home = env.Get("HOME").value_or("");
    if (auto own = env.Get(kind + "_HOME"))
        folders.emplace_back(*own);
    else if (!home.empty())
        folders.push_back(fs::path(home) / fallback);
    for (const std::string& dir : Split(env.Get(kind + "_DIRS").value_or(systemDefault)))
        folders.emplace_back(dir);
}

// The loader's folders under which "vulkan/icd.d" and
// "vulkan/implicit_layer.d" are searched, in its order.
std::vector<fs::path> SearchFolders(const Environment& env, const fs::path& systemConfig)
{
    std::vector<fs::path> folders;
    AddBaseFolders(env, "XDG_CONFIG", ".config", "/etc/xdg", folders);
    folders.push_back(systemConfig);
    AddBaseFolders(env, "XDG_DATA", ".local/share", "/usr/local/share:/usr/share", folders);
    return folders;
}

// The *.json files of a folder, in name order; none when it is not there.
void AddManifestFolder(const fs::path& folder, std::vector<fs::path>& manifests)
{
    std::error_code error;
    std::vector<fs::path> found;
    for (const auto& file : fs::directory_iterator(folder, error))
        if (file.path().extension() == ".json") found.push_back(file.path());
    std::sort(found.begin(), found.end());
    manifests.insert(manifests.end(), found.begin(), found.end());
}

// An entry of a variable names a manifest file, or a folder of them.
void AddManifests(const fs::path& entry, std::vector<fs::path>& manifests)
{
    std::error_code error;
    if (fs::is_directory(entry, error))
        AddManifestFolder(entry, manifests);
    else
        manifests.push_back(entry);
}

std::vector<fs::path> DriverManifests(const Environment& env, const fs::path& systemConfig)
{
    std::vector<fs::path> manifests;
    for (const std::string& entry : Split(env.Get("VK_ADD_DRIVER_FILES").value_or("")))
        AddManifests(entry, manifests);
    std::optional<std::string> only = env.Get("VK_DRIVER_FILES");
    if (!only) only = env.Get("VK_ICD_FILENAMES");
    if (only) {
        for (const std::string& entry : Split(*only))
            AddManifests(entry, manifests);
    } else {
        for (const fs::path& folder : SearchFolders(env, systemConfig))
            AddManifestFolder(folder / "vulkan/icd.d", manifests);
    }
    return manifests;
}

// glvnd's EGL vendor manifests: __EGL_VENDOR_LIBRARY_FILENAMES, else the
// folders of __EGL_VENDOR_LIBRARY_DIRS, else its two default folders.
std::vector<fs::path> EglVendorManifests(const Environment& env, const fs::path& systemConfig)
{
    std::vector<fs::path> manifests;
    if (auto files = env.Get("__EGL_VENDOR_LIBRARY_FILENAMES")) {
        for (const std::string& file : Split(*files))
            manifests.emplace_back(file);
    } else if (auto folders = env.Get("__EGL_VENDOR_LIBRARY_DIRS")) {
        for (const std::string& folder : Split(*folders))
            AddManifestFolder(folder, manifests);
    } else {
        AddManifestFolder(systemConfig / "glvnd/egl_vendor.d", manifests);
        AddManifestFolder("/usr/share/glvnd/egl_vendor.d", manifests);
    }
    return manifests;
}

// The folder the C library was loaded from: the system's own library folder
// (/lib/x86_64-linux-gnu on Debian), where a bare driver name is found.
fs::path SystemLibraryFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&::getpid), &info) == 0 || !info.dli_fname) return {};
    return fs::path(info.dli_fname).parent_path();
}

// The file the dynamic linker opens for a manifest's library_path: relative
// to the manifest when it has a folder in it, else searched by name.
fs::path DriverFile(const fs::path& manifest, const std::string& libraryPath, const Environment& env)
{
    if (libraryPath.find('/') != std::string::npos) {
        fs::path path(libraryPath);
        return path.is_absolute() ? path : manifest.parent_path() / path;
    }
    std::vector<fs::path> folders;
    for (const std::string& dir : Split(env.Get("LD_LIBRARY_PATH").value_or("")))
        folders.emplace_back(dir);
    if (fs::path system = SystemLibraryFolder(); !system.empty()) {
        folders.push_back(system);
        folders.push_back("/usr" / system.relative_path());
    }
    for (const char* dir : {"/usr/local/lib", "/usr/lib", "/lib"})
        folders.emplace_back(dir);
    std::error_code error;
    for (const fs::path& folder : folders)
        if (fs::exists(folder / libraryPath, error)) return folder / libraryPath;
    return {};
}

}  // namespace

FingerprintSources FingerprintSources::OfThisMachine(fs::path sysfsRoot)
{
    FingerprintSources sources;
    sources.sysfsRoot = std::move(sysfsRoot);
    utsname name{};
    if (uname(&name) == 0) sources.kernelRelease = name.release;
    for (char** entry = environ; entry && *entry; ++entry)
        sources.environment.emplace_back(*entry);
    sources.userId = geteuid();
    sources.groupId = getegid();
    const int count = getgroups(0, nullptr);
    sources.groups.resize(static_cast<std::size_t>(std::max(count, 0)));
    const int got = getgroups(static_cast<int>(sources.groups.size()), sources.groups.data());
    sources.groups.resize(static_cast<std::size_t>(std::max(got, 0)));
    return sources;
}

std::string ManifestLibraryPath(const std::string& manifest)
{
    const std::string key = "\"library_path\"";
    std::size_t at = manifest.find(key);
    if (at == std::string::npos) return {};
    at = manifest.find_first_not_of(" \t\r\n", at + key.size());
    if (at == std::string::npos || manifest[at] != ':') return {};
    at = manifest.find_first_not_of(" \t\r\n", at + 1);
    if (at == std::string::npos || manifest[at] != '"') return {};
    std::string value;
    for (++at; at < manifest.size(); ++at) {
        char c = manifest[at];
        if (c == '"') return value;
        if (c == '\\') {
            if (++at == manifest.size()) return {};
            c = manifest[at];
            // Only the escapes a path can need; \uXXXX is kept as written,
            // which still tells one path from another.
            if (c == 'u')
                value += "\\u";
            else
                value += c;
            continue;
        }
        value += c;
    }
    return {};  // the string never ended
}

std::string VulkanFingerprint(const FingerprintSources& sources)
{
    const Environment env(sources.environment);
    std::string text = "format " + std::to_string(kVulkanAnswerVersion) + "\n";
    text += "kernel " + sources.kernelRelease + "\n";

    // Whether a driver can use its device: who asks, the kernel driver that
    // serves the device (a module that loads only at the next boot), and the
    // device files it opens.
    std::vector<gid_t> groups = sources.groups;
    std::sort(groups.begin(), groups.end());
    text += "user " + std::to_string(sources.userId) + " " + std::to_string(sources.groupId) + " groups";
    for (gid_t group : groups)
        text += " " + std::to_string(group);
    text += "\n";
    for (const PciAdapter& adapter : ReadDisplayClassAdapters(sources.sysfsRoot))
        text += "pci " + adapter.address + " " + std::to_string(adapter.vendorId) + " " +
                std::to_string(adapter.deviceId) + " " + BoundDriver(sources.sysfsRoot, adapter.address) + "\n";
    for (const fs::path& node : DeviceNodes(sources.deviceNodes))
        text += "node " + node.string() + " " + NodeStamp(node) + "\n";

    std::vector<std::string> chosen;
    std::copy_if(sources.environment.begin(), sources.environment.end(), std::back_inserter(chosen),
                 ChoosesDrivers);
    std::sort(chosen.begin(), chosen.end());
    for (const std::string& entry : chosen)
        text += "env " + entry + "\n";

    // The EGL vendors (glvnd) answer OpenGL for a GPU without a Vulkan driver.
    std::vector<fs::path> manifests = DriverManifests(env, sources.systemConfig);
    for (const fs::path& manifest : EglVendorManifests(env, sources.systemConfig))
        manifests.push_back(manifest);
    for (const fs::path& manifest : manifests) {
        text += "manifest " + manifest.string() + " " + FileStamp(manifest) + "\n";
        const std::string library = ManifestLibraryPath(base::ReadSmallFile(manifest.c_str()).value_or(""));
        if (library.empty()) continue;
        const fs::path file = DriverFile(manifest, library, env);
        text += "driver " + library + " " +
                (file.empty() ? std::string("missing") : file.string() + " " + FileStamp(file)) + "\n";
    }
    // Implicit layers (Mesa's device selection) can change the devices too.
    std::vector<fs::path> layers;
    for (const fs::path& folder : SearchFolders(env, sources.systemConfig))
        AddManifestFolder(folder / "vulkan/implicit_layer.d", layers);
    for (const fs::path& layer : layers)
        text += "manifest " + layer.string() + " " + FileStamp(layer) + "\n";
    return text;
}

}  // namespace renderer
