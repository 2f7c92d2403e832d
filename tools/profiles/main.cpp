// config-profiles: checks profile databases, explains the detection of one
// adapter step by step, and shows which display adapters a database reaches.
// Findings, explanations and coverage go to standard output, usage errors
// and input that cannot be read to standard error, in one line. Exit status:
// 0 clean, 1 warnings only, 2 errors or unusable input.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "libs/base/GameFiles.h"
#include "libs/renderer/system/gpus/PciIds.h"
#include "platform/sys/Folders.h"
#include "platform/sys/Path.h"
#include "settings/DataFolder.h"
#include "settings/ProfilesFile.h"
#include "tools/profiles/check/Check.h"
#include "tools/profiles/shared/CommandLine.h"
#include "tools/profiles/coverage/Coverage.h"
#include "tools/profiles/explain/Explain.h"
#include "tools/profiles/explain/ExplainJson.h"
#include "tools/profiles/explain/ExplainText.h"
#include "tools/profiles/coverage/DisplayAdapters.h"
#include "tools/profiles/explain/GpuListing.h"
#include "tools/profiles/explain/NewestPciIds.h"
#include "tools/profiles/shared/Printable.h"
#include "tools/profiles/explain/RendererLibrary.h"

namespace {

using json = nlohmann::ordered_json;

// The database's bytes, as the program reads them; else why not.
std::optional<std::string> ReadDatabase(const std::string& file, std::vector<char>& bytes)
{
    if (ReadProfilesFile(file.c_str(), bytes)) return std::nullopt;
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) return "no such file";
    if (std::filesystem::is_directory(status)) return "it is a folder";
    if (!std::filesystem::is_regular_file(status)) return "it is no regular file";
    return "it cannot be read, or is over " + std::to_string(kMaxDataFileMiB) + " MiB";
}

std::string DatabaseFile(const Options& options)
{
    return options.files.empty() ? options.gameProfiles : options.files.front();
}

void PrintJson(const json& document)
{
    std::cout << document.dump(2, ' ', false, json::error_handler_t::replace) << '\n';
}

int Check(const Options& options)
{
    std::vector<std::string> files = options.files;
    if (files.empty()) files.push_back(options.gameProfiles);
    json documents = json::array();
    int status = 0;
    for (const std::string& file : files) {
        std::vector<char> bytes;
        if (const auto why = ReadDatabase(file, bytes)) {
            std::cerr << "config-profiles: cannot read " << file << ": " << *why << '\n';
            documents.push_back(
                {{"file", file}, {"error", "cannot read the file: " + *why}, {"findings", json::array()}});
            status = 2;
            continue;
        }
        CheckSummary read;
        const std::vector<Finding> findings = CheckProfiles(std::string_view(bytes.data(), bytes.size()), &read);
        if (options.json) {
            documents.push_back(FindingsJson(file, findings));
        } else {
            PrintFindings(std::cout, file, findings);
            // Silence alone would not tell a clean file from one never read.
            if (findings.empty())
                std::cerr << "config-profiles: " << Printable(file) << ": nothing found in " << read.profiles
                          << " profiles, " << read.patterns << " Search patterns and " << read.devices
                          << " vendor and device ids\n";
        }
        status = std::max(status, ExitStatus(findings));
    }
    if (options.json) PrintJson({{"files", documents}});
    return status;
}

// The database's absolute path, as the program fixes it at start-up; empty
// after a one-line error when there is none.
std::string AbsolutePath(const Options& options)
{
    char path[MAX_PATH];
    const std::string file = DatabaseFile(options);
    const char* failure = MakeDataPathAbsolute(file.c_str(), path);
    if (failure == nullptr) return path;
    std::cerr << "config-profiles: ";
    if (!options.files.empty())
        std::cerr << "the path of " << file << " is too long for the program\n";
    else
        std::cerr << failure << '\n';
    return "";
}

// The PCI id list names and ids are taken from, beside the version the
// database names as the one it was made from.
explain::PciIdsRead PciIdsFor(std::string_view database)
{
    const PciIdsFile list = NewestPciIds(PciIdsCandidates());
    return {list.path, list.version, list.readable, MadeFromPciIds(database)};
}

// A vendor or device id given on the command line that no profile lists and
// pci.ids does not know is most likely a number read in the wrong base; the
// base is named only for the option that was given in one. False when
// pci.ids was not needed.
bool WarnOfUnknownIds(const Options& options, const std::string& pciIds, explain::Explanation& explanation)
{
    if (!options.idsGiven || !explanation.identityPass) return false;
    bool vendorListed = false, pairListed = false;
    for (const explain::IdentityStep& p : explanation.identityPass->profiles) {
        pairListed = pairListed || p.outcome == IdentityOutcome::Matched;
        vendorListed = vendorListed || pairListed || p.outcome == IdentityOutcome::NotListed ||
                       p.outcome == IdentityOutcome::NoModel || p.outcome == IdentityOutcome::ListEnded;
    }
    if (pairListed) return false;
    const std::optional<renderer::PciIds> ids = renderer::PciIds::Read(pciIds);
    const std::uint32_t vendor = options.adapter.vendorId, device = options.adapter.deviceId;
    char id[64];
    if (!vendorListed && !(ids && ids->HasVendor(vendor))) {
        std::snprintf(id, sizeof id, "vendor %u (0x%04x)", vendor, vendor);
        explanation.warnings.push_back(std::string(id) + " is the vendor of no profile and not in " + pciIds +
                                       (options.vendorGiven ? "; --vendor reads decimal" : ""));
    } else if (!(ids && ids->HasDevice(vendor, device))) {
        std::snprintf(id, sizeof id, "device 0x%04x of vendor 0x%04x", device, vendor);
        explanation.warnings.push_back(std::string(id) + " is listed by no profile and not in " + pciIds +
                                       (options.deviceGiven ? "; --device reads hexadecimal" : ""));
    }
    return true;
}

// An adapter given by its ids alone is described as the renderer describes
// it when Vulkan cannot be asked: by its name in pci.ids. False when no name
// was needed.
bool DescribeByPciIds(Options& options, const std::string& pciIds)
{
    if (!options.idsGiven || options.descriptionGiven) return false;
    options.adapter.description =
        renderer::LookupPciName(pciIds, options.adapter.vendorId, options.adapter.deviceId);
    return true;
}

// The renderer explain asks, when none was named: the installed one; empty
// after a line that says how to give one, where there is none.
std::string DefaultRenderer()
{
    const std::string installed = InstalledRenderer();
    if (installed.empty())
        std::cerr << "config-profiles: no renderer to ask: no " << kRendererLibrary << " beside this tool in "
                  << Printable(sys::ExecutableFolder())
                  << "; name one with --renderer PATH, or describe the adapter with --id VENDOR:DEVICE and the "
                     "other adapter options (config-profiles explain --help)\n";
    return installed;
}

int ExplainAdapter(Options& options)
{
    RendererLibrary library;
    IRendererDescriptor* renderer = &options.adapter;
    if (!options.describedAdapter) {
        const std::string file = options.renderer.empty() ? DefaultRenderer() : options.renderer;
        if (file.empty()) return 2;
        renderer = library.Open(file);
        if (renderer == nullptr) {
            std::cerr << "config-profiles: " << library.Error() << '\n';
            return 2;
        }
    }
    const std::string path = AbsolutePath(options);
    if (path.empty()) return 2;
    std::vector<char> bytes;
    if (const auto why = ReadDatabase(path, bytes)) {
        std::cerr << "config-profiles: cannot read " << path << ": " << *why << '\n';
        return 2;
    }
    const std::string_view text(bytes.data(), bytes.size());

    std::optional<explain::PciIdsRead> pciIds;
    if (options.idsGiven) pciIds = PciIdsFor(text);
    const bool described = pciIds && DescribeByPciIds(options, pciIds->file);
    explain::Explanation explanation = Explain(text, path, renderer);
    if (pciIds && (WarnOfUnknownIds(options, pciIds->file, explanation) || described)) explanation.pciIds = pciIds;
    if (const DescribeRendererGpusFn describe = library.GpuDescriber())
        explanation.gpus = ListGpus(describe, renderer);
    if (options.json)
        PrintJson(ExplanationJson(explanation));
    else
        PrintExplanation(std::cout, explanation);
    return ExplainStatus(explanation);
}

int ShowCoverage(const Options& options)
{
    const std::string file = DatabaseFile(options);
    std::vector<char> bytes;
    if (const auto why = ReadDatabase(file, bytes)) {
        std::cerr << "config-profiles: cannot read " << file << ": " << *why << '\n';
        return 2;
    }
    std::error_code error;
    if (std::filesystem::is_directory(options.pciIds, error)) {
        std::cerr << "config-profiles: cannot read " << Printable(options.pciIds) << ": it is a folder\n";
        return 2;
    }
    const std::optional<renderer::PciIds> ids = renderer::PciIds::Read(options.pciIds);
    if (!ids) {
        std::cerr << "config-profiles: cannot read " << Printable(options.pciIds) << '\n';
        return 2;
    }
    if (DisplayAdapters(*ids).empty()) {
        std::cerr << "config-profiles: " << Printable(options.pciIds)
                  << " names no display adapter; it is no PCI id list (pci.ids)\n";
        return 2;
    }
    const json coverage = Coverage(std::string_view(bytes.data(), bytes.size()), file, *ids, options.memoryMiB);
    if (options.json)
        PrintJson(coverage);
    else
        PrintCoverage(std::cout, coverage);
    return CoverageStatus(coverage);
}

}  // namespace

// With no database named, the game's, found as the program finds it: from
// the current folder, else from the tool's own folder (a tool started from
// elsewhere), which then becomes the current one. Paths given relative to
// the folder the tool was started in stay that folder's, and the database's
// path is printed as one that exists from there: absolute once the tool
// moved.
bool EnterGameFolder(Options& options)
{
    if (!options.files.empty() || options.command == Options::Command::Help) return true;
    std::error_code error;
    const std::filesystem::path started = std::filesystem::current_path(error);
    if (!options.renderer.empty()) options.renderer = std::filesystem::absolute(options.renderer).string();
    const std::string pciIds = std::filesystem::absolute(options.pciIds, error).string();
    std::string lookedIn;
    if (EnterDataFolder(sys::ExecutableFolder(), lookedIn)) {
        const std::filesystem::path now = std::filesystem::current_path(error);
        if (!error && now != started) {
            options.gameProfiles = (now / kProfilesFile).lexically_normal().string();
            if (!pciIds.empty()) options.pciIds = pciIds;
        }
        return true;
    }
    std::replace(lookedIn.begin(), lookedIn.end(), '\n', ' ');
    std::cerr << "config-profiles: cannot find the game's data folder; looked for " << Printable(lookedIn)
              << "(name the database)\n";
    return false;
}

int main(int argc, char** argv)
{
    try {
        Options options = ParseCommandLine(argc, argv);
        if (!EnterGameFolder(options)) return 2;
        switch (options.command) {
            case Options::Command::Help: std::cout << options.help; return 0;
            case Options::Command::Check: return Check(options);
            case Options::Command::Explain: return ExplainAdapter(options);
            case Options::Command::Coverage: return ShowCoverage(options);
        }
    } catch (const UsageError& e) {
        std::cerr << "config-profiles: " << e.text << '\n';
    } catch (const std::exception& e) {
        std::cerr << "config-profiles: " << e.what() << '\n';
    }
    return 2;
}
