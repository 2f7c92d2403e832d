// config-profiles: checks a profile database, and explains the detection of
// one adapter step by step. Findings and explanations go to standard output,
// usage errors to standard error. Exit status: 0 clean, 1 warnings only, 2
// errors or unusable input.
#include <charconv>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/profiles/Check.h"
#include "tools/profiles/CommandLineAdapter.h"
#include "tools/profiles/Explain.h"
#include "tools/profiles/RendererLibrary.h"
#include "platform/sys/Path.h"
#include "settings/ProfilesFile.h"

namespace {

// Where the program looks for its database: from the current directory.
constexpr const char* kDefaultProfiles = "../../data/profiles.xml";

const char* const kUsage = R"(Usage:
  config-profiles check [FILE] [--format text|json]
  config-profiles explain [--profiles FILE] [--format text|json]
                          [--renderer PATH | ADAPTER OPTIONS]
  config-profiles --help

check     reports what detection would pass over in silence in a profile
          database: XML that is not well-formed, unknown elements, values
          outside their limits, patterns that do not compile or that the
          regular-expression engine gives up on, Model lists that end early,
          numbers beyond 32 bits, Memory sizes that never or always apply,
          profiles their ids can never reach, a database without profiles.
          One line per finding, FILE:LINE:COLUMN: error|warning: text.
explain   runs detection for one adapter as the program does on a first
          start and prints each step: the adapter's answers, the identity
          pass, the name pass or the fallback, every setting and Memory
          element applied, and the record before and after.

FILE defaults to ../../data/profiles.xml from the current directory, the
database the program reads. The adapter is the installed renderer, the
D3D.dll beside this tool, unless --renderer names another renderer library
or these describe one (numbers decimal, or hexadecimal after 0x):
  --vendor N --device N --description TEXT --memory N (MiB)
  --max-antialias N (levels at both depths; or --max-antialias16 N and
  --max-antialias32 N), --max-anisotropy N, --water-reflections 0|1

Exit status: 0 nothing found, 1 warnings only, 2 errors or unusable input.
)";

struct UsageError {
    std::string text;
};

template <typename Number>
Number ParseNumber(const std::string& option, const std::string& text)
{
    const bool hex = text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0;
    const char* first = text.data() + (hex ? 2 : 0);
    const char* last = text.data() + text.size();
    Number value{};
    const auto [end, error] = std::from_chars(first, last, value, hex ? 16 : 10);
    if (first == last || error != std::errc() || end != last)
        throw UsageError{option + " wants a number, not \"" + text + "\""};
    return value;
}

struct Options {
    std::string command;
    std::string file;
    bool json = false;
    std::string renderer;
    bool describedAdapter = false;
    CommandLineAdapter adapter;
};

Options ParseOptions(int argc, char** argv)
{
    Options options;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) throw UsageError{"no command; see config-profiles --help"};
    options.command = args[0];
    if (options.command != "check" && options.command != "explain" && options.command != "--help")
        throw UsageError{"unknown command \"" + options.command + "\"; see config-profiles --help"};

    CommandLineAdapter& a = options.adapter;
    const std::map<std::string, std::function<void(const std::string&)>> adapterOptions = {
        {"--vendor", [&](const std::string& v) { a.vendorId = ParseNumber<std::uint32_t>("--vendor", v); }},
        {"--device", [&](const std::string& v) { a.deviceId = ParseNumber<std::uint32_t>("--device", v); }},
        {"--description", [&](const std::string& v) { a.description = v; }},
        {"--memory", [&](const std::string& v) { a.videoMemoryMiB = ParseNumber<std::uint64_t>("--memory", v); }},
        {"--max-antialias",
         [&](const std::string& v) {
             a.maxAntialias16 = a.maxAntialias32 = ParseNumber<std::uint32_t>("--max-antialias", v);
         }},
        {"--max-antialias16",
         [&](const std::string& v) { a.maxAntialias16 = ParseNumber<std::uint32_t>("--max-antialias16", v); }},
        {"--max-antialias32",
         [&](const std::string& v) { a.maxAntialias32 = ParseNumber<std::uint32_t>("--max-antialias32", v); }},
        {"--max-anisotropy",
         [&](const std::string& v) { a.maxAnisotropy = ParseNumber<std::uint32_t>("--max-anisotropy", v); }},
        {"--water-reflections",
         [&](const std::string& v) {
             a.waterReflections = ParseNumber<std::uint32_t>("--water-reflections", v) != 0;
         }},
    };

    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help") {
            options.command = "--help";
            return options;
        }
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError{arg + " wants a value"};
            return args[++i];
        };
        if (arg == "--format") {
            const std::string& format = value();
            if (format != "text" && format != "json") throw UsageError{"--format is text or json"};
            options.json = format == "json";
        } else if (options.command == "check" && arg.rfind("--", 0) != 0 && options.file.empty()) {
            options.file = arg;
        } else if (options.command == "explain" && arg == "--profiles") {
            options.file = value();
        } else if (options.command == "explain" && arg == "--renderer") {
            options.renderer = value();
        } else if (const auto it = adapterOptions.find(arg);
                   options.command == "explain" && it != adapterOptions.end()) {
            it->second(value());
            options.describedAdapter = true;
        } else {
            throw UsageError{"unexpected argument \"" + arg + "\"; see config-profiles --help"};
        }
    }
    if (!options.renderer.empty() && options.describedAdapter)
        throw UsageError{"--renderer and an adapter described by options exclude each other"};
    return options;
}

// The database's bytes, as detection reads them; a one-line error when they
// cannot be had.
bool ReadDatabase(const std::string& file, std::vector<char>& bytes)
{
    if (ReadProfilesFile(file.c_str(), bytes)) return true;
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    const char* why = !std::filesystem::exists(status)            ? "no such file"
                      : std::filesystem::is_directory(status)     ? "it is a folder"
                      : !std::filesystem::is_regular_file(status) ? "it is no regular file"
                                                                  : "it cannot be read, or is over 256 MiB";
    std::cerr << "config-profiles: cannot read " << file << ": " << why << '\n';
    return false;
}

int Check(const Options& options)
{
    const std::string file = options.file.empty() ? kDefaultProfiles : options.file;
    std::vector<char> bytes;
    if (!ReadDatabase(file, bytes)) return 2;
    const std::vector<Finding> findings = CheckProfiles(std::string_view(bytes.data(), bytes.size()));
    if (options.json)
        PrintFindingsJson(std::cout, file, findings);
    else
        PrintFindings(std::cout, file, findings);
    return ExitStatus(findings);
}

// The database's absolute path, as the program fixes it at start-up; empty
// after a one-line error when there is none.
std::string AbsolutePath(const Options& options)
{
    char path[MAX_PATH];
    const std::string file = options.file.empty() ? kDefaultProfiles : options.file;
    const std::uint32_t length = GetFullPathNameA(file.c_str(), MAX_PATH, path, nullptr);
    if (length != 0 && length < MAX_PATH) return path;
    std::cerr << "config-profiles: ";
    if (!options.file.empty())
        std::cerr << "the path of " << options.file << " is too long for the program\n";
    else
        std::cerr << (length == 0 ? "Cannot find the current folder" : "Path of the data folder is too long")
                  << '\n';
    return "";
}

int ExplainAdapter(Options& options)
{
    RendererLibrary library;
    IRendererDescriptor* renderer = &options.adapter;
    if (!options.describedAdapter) {
        renderer = library.Open(options.renderer.empty() ? InstalledRenderer() : options.renderer);
        if (renderer == nullptr) {
            std::cerr << "config-profiles: " << library.Error() << '\n';
            return 2;
        }
    }
    const std::string path = AbsolutePath(options);
    if (path.empty()) return 2;
    std::vector<char> bytes;
    if (!ReadDatabase(path, bytes)) return 2;

    const nlohmann::ordered_json explanation =
        Explain(std::string_view(bytes.data(), bytes.size()), path, renderer);
    if (explanation.contains("database")) {
        std::cerr << "config-profiles: " << path << ": " << explanation["database"].get<std::string>()
                  << "; detection changes nothing\n";
        return 2;
    }
    if (options.json)
        std::cout << explanation.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    else
        PrintExplanation(std::cout, explanation);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        Options options = ParseOptions(argc, argv);
        if (options.command == "--help") {
            std::cout << kUsage;
            return 0;
        }
        return options.command == "check" ? Check(options) : ExplainAdapter(options);
    } catch (const UsageError& e) {
        std::cerr << "config-profiles: " << e.text << '\n';
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "config-profiles: " << e.what() << '\n';
        return 2;
    }
}
