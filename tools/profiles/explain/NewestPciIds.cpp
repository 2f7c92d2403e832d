#include "tools/profiles/explain/NewestPciIds.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <boost/regex.hpp>

#include "libs/renderer/system/gpus/PciIds.h"

namespace {

// The list's own version stands in its first comment lines.
std::string VersionOf(std::ifstream& file)
{
    static const boost::regex kVersion("^#\\s*Version:\\s*(\\S+)");
    std::string line;
    for (int i = 0; i < 40 && std::getline(file, line); ++i) {
        boost::smatch match;
        if (boost::regex_search(line, match, kVersion)) return match[1];
    }
    return "";
}

// "2026.10.24" as its numbers, so that versions compare as dates do.
std::vector<unsigned long> Numbers(const std::string& version)
{
    std::vector<unsigned long> numbers;
    for (const char* at = version.c_str(); *at != '\0';) {
        char* end = nullptr;
        numbers.push_back(std::strtoul(at, &end, 10));
        at = *end != '\0' ? end + 1 : end;
    }
    return numbers;
}

}  // namespace

std::string ProfileTablesFolder()
{
    const char* folder = std::getenv("CONFIG_PROFILE_TABLES");
    return folder != nullptr && *folder != '\0' ? folder : "/var/cache/config-profiles/tables";
}

std::vector<std::string> PciIdsCandidates()
{
    const std::filesystem::path tables = ProfileTablesFolder();
    return {(tables / "usr/share/misc/pci.ids").string(), (tables / "usr/share/hwdata/pci.ids").string(),
            renderer::kSystemPciIds};
}

PciIdsFile NewestPciIds(const std::vector<std::string>& candidates)
{
    PciIdsFile newest;
    for (const std::string& path : candidates) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) continue;
        std::ifstream file(path);
        if (!file) continue;
        PciIdsFile read{path, VersionOf(file), true};
        if (!newest.readable || Numbers(read.version) > Numbers(newest.version)) newest = std::move(read);
    }
    if (!newest.readable && !candidates.empty()) newest.path = candidates.back();
    return newest;
}

std::string MadeFromPciIds(std::string_view database)
{
    // The header is the database's first comment; its version is Debian's
    // package version, the list's date after the "~".
    static const boost::regex kMadeFrom("^\\s*pci\\.ids\\s+(?:[0-9.]+~)?([0-9][0-9.]*[0-9])");
    const std::string_view head = database.substr(0, 4096);
    boost::match_results<std::string_view::const_iterator> match;
    if (!boost::regex_search(head.begin(), head.end(), match, kMadeFrom)) return "";
    return match[1];
}
