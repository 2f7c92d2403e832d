#include "tools/profiles/CommandLine.h"

#include <charconv>

#include <CLI/CLI.hpp>

#include "tools/profiles/NearestName.h"
#include "tools/profiles/PciIds.h"

namespace {

const char* const kDescription = R"(Checks a profile database, explains the detection of one adapter, and shows
which display adapters the database reaches.)";

const char* const kFooter = R"(
Exit status: 0 nothing found, 1 warnings only, 2 errors or unusable input.
)";

const char* const kExplainFooter = R"(
The adapter is the installed renderer, the D3D.dll beside this tool, unless
--renderer names another renderer library or adapter options describe one.
Ids read as the database and lspci write them: --vendor decimal (as a
profile's Vendor), --device hexadecimal (as a Model list), --id
VENDOR:DEVICE hexadecimal (as lspci -nn prints it); either base after 0x.
An id that no profile lists and the system's pci.ids does not know is
warned about. Other numbers are decimal. Ids given without --description
describe the adapter by its name in the system's pci.ids, as the renderer
does when Vulkan cannot be asked.

Exit status: 0 detection ran, 1 it ran with a warning, 2 it stopped with an
error or the input is unusable.
)";

std::uint64_t Number(const std::string& option, const std::string& text, int base, std::uint64_t most)
{
    const bool hex = text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0;
    const char* first = text.data() + (hex ? 2 : 0);
    const char* last = text.data() + text.size();
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value, hex ? 16 : base);
    if (first == last || error != std::errc() || end != last || value > most) {
        std::string why = option + " reads " + (base == 16 ? "a hexadecimal" : "a decimal") + " number";
        if (option == "--vendor" && text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos)
            why += " (hexadecimal after 0x, or --id VENDOR:DEVICE as lspci -nn prints it)";
        throw UsageError{why +
                         (value > most && error == std::errc() ? " of at most " + std::to_string(most) : "") +
                         ", not \"" + text + "\""};
    }
    return value;
}

std::uint32_t Id(const std::string& option, const std::string& text, int base)
{
    return static_cast<std::uint32_t>(Number(option, text, base, 0xFFFFFFFFu));
}

// "10de:2206", also "[10de:2206]" as lspci -nn brackets it.
void ReadId(std::string text, CommandLineAdapter& adapter)
{
    if (text.size() > 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos)
        throw UsageError{"--id reads VENDOR:DEVICE in hexadecimal, not \"" + text + "\""};
    adapter.vendorId = Id("--id", text.substr(0, colon), 16);
    adapter.deviceId = Id("--id", text.substr(colon + 1), 16);
}

void AddFormat(CLI::App& command, std::string& format)
{
    command.add_option("--format", format, "text (the default) or json")
        ->check(CLI::IsMember({"text", "json"}))
        ->option_text("text|json");
}

}  // namespace

Options ParseCommandLine(int argc, const char* const* argv)
{
    Options options;
    CLI::App app(kDescription, "config-profiles");
    app.footer(kFooter);
    app.require_subcommand(1);

    std::string format = "text";
    std::string file;

    CLI::App* check = app.add_subcommand(
        "check",
        "Reports what detection passes over in silence in a profile database, one line a finding: "
        "FILE:LINE:COLUMN: error|warning: text.");
    check->add_option("FILE", options.files,
                      std::string("databases to check; the game's when none, found as the program finds it (") +
                          kDefaultProfiles + " from the current directory, else from this tool's folder)");
    AddFormat(*check, format);
    check->footer(kFooter);

    CLI::App* explain = app.add_subcommand(
        "explain",
        "Runs detection for one adapter as the program does on a first start, and the Video page's "
        "adjustments when it opens, and prints each step down to the record OK stores.");
    explain->add_option("--profiles", file, "the database; ../../data/profiles.xml by default");
    AddFormat(*explain, format);
    CLI::Option* renderer =
        explain->add_option("--renderer", options.renderer, "a renderer library to ask, in place of D3D.dll");
    std::string vendor, device, id, description, memory, antialias, antialias16, antialias32, anisotropy, water,
        depths;
    CLI::Option* vendorOption =
        explain->add_option("--vendor", vendor, "PCI vendor id, decimal as in a profile's Vendor (4318)")
            ->option_text("N");
    CLI::Option* deviceOption =
        explain->add_option("--device", device, "PCI device id, hexadecimal as in a Model list (2206)")
            ->option_text("HEX");
    CLI::Option* idOption =
        explain->add_option("--id", id, "vendor and device id as lspci -nn prints them (10de:2206)")
            ->option_text("VENDOR:DEVICE")
            ->excludes(vendorOption)
            ->excludes(deviceOption);
    CLI::Option* descriptionOption =
        explain->add_option("--description", description, "the adapter's description; by --id, its pci.ids name")
            ->option_text("TEXT");
    const std::vector<CLI::Option*> adapterOptions = {
        vendorOption,
        deviceOption,
        idOption,
        descriptionOption,
        explain->add_option("--memory", memory, "video memory in MiB")->option_text("N"),
        explain->add_option("--max-antialias", antialias, "antialiasing levels at both depths")->option_text("N"),
        explain->add_option("--max-antialias16", antialias16, "antialiasing levels at 16 bits")->option_text("N"),
        explain->add_option("--max-antialias32", antialias32, "antialiasing levels at 32 bits")->option_text("N"),
        explain->add_option("--max-anisotropy", anisotropy, "greatest anisotropy")->option_text("N"),
        explain->add_option("--water-reflections", water, "whether it draws water reflections")
            ->check(CLI::IsMember({"0", "1"}))
            ->option_text("0|1"),
        explain->add_option("--depths", depths, "the colour depths the screen offers, every mode at 60 Hz")
            ->check(CLI::Validator(
                [](const std::string& value) {
                    return value == "16" || value == "32" || value == "16,32"
                               ? std::string()
                               : "reads 16, 32 or 16,32, not \"" + value + "\"";
                },
                ""))
            ->option_text("16|32|16,32"),
    };
    for (CLI::Option* option : adapterOptions)
        renderer->excludes(option);
    explain->footer(kExplainFooter);

    CLI::App* coverage = app.add_subcommand(
        "coverage",
        "Runs detection for every display adapter of the system's pci.ids, and reports per profile "
        "the adapters it takes by ids and by name, the adapters that get the fallback, and the "
        "profiles no known adapter reaches.");
    coverage->add_option("--profiles", file, "the database; ../../data/profiles.xml by default");
    coverage->add_option("--pci-ids", options.pciIds, "the PCI id list")->capture_default_str();
    options.pciIds = kSystemPciIds;
    coverage->add_option("--memory", memory, "the video memory every adapter has, in MiB (0: none known)")
        ->option_text("N");
    AddFormat(*coverage, format);
    coverage->footer(kFooter);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        CLI::App* asked = &app;
        for (CLI::App* command : {check, explain, coverage})
            if (command->parsed()) asked = command;
        options.help = asked->help();
        return options;
    } catch (const CLI::ParseError& e) {
        if (app.get_subcommands().empty()) {
            // No command read: name the commands, and the one meant.
            const std::vector<std::string> commands = {"check", "explain", "coverage"};
            std::string text = "a command is required: check, explain or coverage";
            if (argc > 1 && argv[1][0] != '-') {
                text = std::string("unknown command \"") + argv[1] +
                       "\"; the commands are check, explain and coverage";
                if (const auto meant = NearestName(argv[1], commands)) text += " (did you mean " + *meant + "?)";
            }
            throw UsageError{text + "; see config-profiles --help"};
        }
        throw UsageError{std::string(e.what()) + "; see config-profiles --help"};
    }

    options.json = format == "json";
    if (!file.empty()) options.files = {file};
    if (check->parsed()) {
        options.command = Options::Command::Check;
        return options;
    }
    CommandLineAdapter& a = options.adapter;
    if (coverage->parsed()) {
        options.command = Options::Command::Coverage;
        if (!memory.empty()) options.memoryMiB = Number("--memory", memory, 10, UINT64_MAX);
        return options;
    }
    options.command = Options::Command::Explain;
    if (!id.empty()) ReadId(id, a);
    if (!vendor.empty()) a.vendorId = Id("--vendor", vendor, 10);
    if (!device.empty()) a.deviceId = Id("--device", device, 16);
    a.description = description;
    if (!memory.empty()) a.videoMemoryMiB = Number("--memory", memory, 10, UINT64_MAX);
    if (!antialias.empty()) a.maxAntialias16 = a.maxAntialias32 = Id("--max-antialias", antialias, 10);
    if (!antialias16.empty()) a.maxAntialias16 = Id("--max-antialias16", antialias16, 10);
    if (!antialias32.empty()) a.maxAntialias32 = Id("--max-antialias32", antialias32, 10);
    if (!anisotropy.empty()) a.maxAnisotropy = Id("--max-anisotropy", anisotropy, 10);
    if (!water.empty()) a.waterReflections = water == "1";
    if (!depths.empty()) {
        a.depth16 = depths.find("16") != std::string::npos;
        a.depth32 = depths.find("32") != std::string::npos;
    }
    options.idsGiven = !id.empty() || !vendor.empty() || !device.empty();
    options.descriptionGiven = descriptionOption->count() != 0;
    for (const CLI::Option* option : adapterOptions)
        options.describedAdapter = options.describedAdapter || option->count() != 0;
    return options;
}
