#include "tests/support/FakeVulkanDrivers.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "libs/renderer/system/vulkan/VulkanAnswer.h"

namespace fs = std::filesystem;

fs::path WriteFakeDriverManifest(const fs::path& folder, FakeDriver driver)
{
    const char* name = driver == FakeDriver::Crashes ? "crashes"
                       : driver == FakeDriver::Hangs ? "hangs"
                                                     : "is_slow";
    const char* library = driver == FakeDriver::Crashes ? FAKE_DRIVER_CRASHES_FILE
                          : driver == FakeDriver::Hangs ? FAKE_DRIVER_HANGS_FILE
                                                        : FAKE_DRIVER_IS_SLOW_FILE;
    const fs::path manifest = folder / (std::string("fake_driver_") + name + ".json");
    std::ofstream(manifest) << "{\n  \"file_format_version\": \"1.0.0\",\n  \"ICD\": {\n"
                            << "    \"library_path\": \"" << library << "\",\n"
                            << "    \"api_version\": \"1.3.0\"\n  }\n}\n";
    return manifest;
}

fs::path WriteFakeIcd(const fs::path& folder, const std::string& name,
                      const std::vector<renderer::VulkanDevice>& devices)
{
    const fs::path library = folder / ("libfake_icd_" + name + ".so");
    fs::copy_file(FAKE_VULKAN_ICD_FILE, library, fs::copy_options::overwrite_existing);
    std::ofstream(library.string() + ".devices") << renderer::FormatVulkanAnswer(devices);
    const fs::path manifest = folder / ("fake_icd_" + name + ".json");
    std::ofstream(manifest) << "{\n  \"file_format_version\": \"1.0.0\",\n  \"ICD\": {\n"
                            << "    \"library_path\": \"" << library.string() << "\",\n"
                            << "    \"api_version\": \"1.3.0\"\n  }\n}\n";
    return manifest;
}

std::string LlvmpipeManifest()
{
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/usr/share/vulkan/icd.d", error))
        if (entry.path().filename().string().starts_with("lvp_icd")) return entry.path().string();
    return {};
}

std::string DriverFileList(const std::vector<std::string>& manifests)
{
    std::string list;
    for (const std::string& manifest : manifests)
        list += (list.empty() ? "" : ":") + manifest;
    return list;
}

namespace {

std::vector<int> ProcessIds()
{
    std::vector<int> ids;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") == std::string::npos) ids.push_back(std::atoi(name.c_str()));
    }
    return ids;
}

}  // namespace

std::vector<int> ProcessesRunning(const fs::path& program)
{
    std::vector<int> found;
    for (int id : ProcessIds()) {
        std::error_code error;
        if (fs::read_symlink("/proc/" + std::to_string(id) + "/exe", error) == program) found.push_back(id);
    }
    return found;
}

std::vector<int> ChildProcesses()
{
    std::vector<int> found;
    const std::string self = std::to_string(getpid());
    for (int id : ProcessIds()) {
        // "pid (comm) state ppid ...": the name may hold spaces and brackets.
        std::string stat;
        std::getline(std::ifstream("/proc/" + std::to_string(id) + "/stat"), stat);
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(stat.substr(close + 1));
        std::string state, parent;
        rest >> state >> parent;
        if (parent == self) found.push_back(id);
    }
    return found;
}
