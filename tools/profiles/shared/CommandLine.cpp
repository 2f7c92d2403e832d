#include "tools/profiles/shared/CommandLine.h"

#include <charconv>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "libs/base/GameFiles.h"
#include "libs/base/JoinTexts.h"
#include "libs/renderer/system/gpus/PciIds.h"
#include "tools/profiles/shared/NearestName.h"

namespace {

const char* const kDescription = R"(Checks a profile database, explains the detection of one adapter, and shows
which display adapters the database reaches.)";

const char* const kFooter = R"(
Exit status: 0 nothing found, 1 warnings only, 2 errors or unusable input.
)";

const char* const kCheckFooter = R"(
One line a finding, in file order: FILE:LINE:COLUMN: error|warning: text.
A file with no finding says so on standard error, with what was read.

Exit status: 0 nothing found, 1 warnings only, 2 errors or unusable input.
)";

const char* const kCoverageFooter = R"(
Runs detection for every display adapter of the PCI id list, as the
installed renderer would describe it, and reports per profile the adapters
it takes by ids and by name, the adapters that get the fallback, and the
profiles no known adapter reaches.

Exit status: 0, or 2 when the database or the list is unusable.
)";

constexpr auto kExplainFooter = base::JoinTexts(R"(
The adapter is the installed renderer, the )",
                                                kRendererLibrary, R"( beside this tool (in the
build tree, the system renderer the build made), unless --renderer names
another renderer library or the adapter options describe one.
Ids read as the database and lspci write them: --vendor decimal (as a
profile's Vendor), --device hexadecimal (as a Model list), --id
VENDOR:DEVICE hexadecimal (as lspci -nn prints it); either base after 0x.
Other numbers are decimal. Ids given without --description describe the
adapter by its name in pci.ids, as the renderer does when Vulkan cannot be
asked, and an id that no profile lists and pci.ids does not know is warned
about. The pci.ids read is the newest found: the drivers' tables' copy
(in $CONFIG_PROFILE_TABLES, else /var/cache/config-profiles/tables), or the
system's; the output names it.

Exit status: 0 detection ran, 1 it ran with a warning, 2 it stopped with an
error or the input is unusable.
)");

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

void AddProfiles(CLI::App& command, std::string& file)
{
    command
        .add_option(
            "--profiles", file,
            std::string("the database; the game's by default, found as check finds it (") + kProfilesFile + ")")
        ->option_text("FILE");
}

// The option texts as given, read into numbers once the line has parsed.
struct OptionTexts {
    std::string format = "text";
    std::string file;
    std::string vendor, device, id, description, memory, antialias, antialias16, antialias32, anisotropy, water,
        depths;
};

CLI::App* AddCheck(CLI::App& app, Options& options, OptionTexts& texts)
{
    CLI::App* check = app.add_subcommand("check", "Reports what detection passes over in silence in a database");
    check
        ->add_option("FILE", options.files,
                     std::string("databases to check; the game's when none, found as the program finds it (") +
                         kProfilesFile + " from the current directory, else from this tool's folder)")
        ->option_text("...");
    AddFormat(*check, texts.format);
    check->footer(kCheckFooter);
    return check;
}

struct ExplainCommand {
    CLI::App* command;
    // The options that describe an adapter, which --renderer excludes.
    std::vector<CLI::Option*> adapterOptions;
    CLI::Option* description;
};

ExplainCommand AddExplain(CLI::App& app, Options& options, OptionTexts& t)
{
    CLI::App* explain = app.add_subcommand(
        "explain", "Runs detection for one adapter as a first start does, down to the record OK stores");
    AddProfiles(*explain, t.file);
    AddFormat(*explain, t.format);
    CLI::Option* renderer = explain
                                ->add_option("--renderer", options.renderer,
                                             std::string("a renderer library to ask in place of the installed ") +
                                                 kRendererLibrary + "; not with the adapter options")
                                ->option_text("PATH");
    CLI::Option* vendorOption =
        explain->add_option("--vendor", t.vendor, "PCI vendor id, decimal as in a profile's Vendor (4318)")
            ->option_text("N");
    CLI::Option* deviceOption =
        explain->add_option("--device", t.device, "PCI device id, hexadecimal as in a Model list (2206)")
            ->option_text("HEX");
    CLI::Option* idOption =
        explain->add_option("--id", t.id, "vendor and device id as lspci -nn prints them (10de:2206)")
            ->option_text("VENDOR:DEVICE")
            ->excludes(vendorOption)
            ->excludes(deviceOption);
    CLI::Option* descriptionOption =
        explain->add_option("--description", t.description, "the adapter's description; by --id, its pci.ids name")
            ->option_text("TEXT");
    const std::vector<CLI::Option*> adapterOptions = {
        vendorOption,
        deviceOption,
        idOption,
        descriptionOption,
        explain->add_option("--memory", t.memory, "video memory in MiB")->option_text("N"),
        explain->add_option("--max-antialias", t.antialias, "antialiasing levels at both depths")
            ->option_text("N"),
        explain->add_option("--max-antialias16", t.antialias16, "antialiasing levels at 16 bits")
            ->option_text("N"),
        explain->add_option("--max-antialias32", t.antialias32, "antialiasing levels at 32 bits")
            ->option_text("N"),
        explain->add_option("--max-anisotropy", t.anisotropy, "greatest anisotropy")->option_text("N"),
        explain->add_option("--water-reflections", t.water, "whether it draws water reflections")
            ->check(CLI::IsMember({"0", "1"}))
            ->option_text("0|1"),
        explain->add_option("--depths", t.depths, "the colour depths the screen offers, every mode at 60 Hz")
            ->check(CLI::Validator(
                [](const std::string& value) {
                    return value == "16" || value == "32" || value == "16,32"
                               ? std::string()
                               : "reads 16, 32 or 16,32, not \"" + value + "\"";
                },
                ""))
            ->option_text("16|32|16,32"),
    };
    for (CLI::Option* option : adapterOptions) {
        renderer->excludes(option);
        option->group("Adapter options (an adapter described in place of a renderer)");
    }
    explain->footer(kExplainFooter.data());
    return {explain, adapterOptions, descriptionOption};
}

CLI::App* AddCoverage(CLI::App& app, Options& options, OptionTexts& texts)
{
    CLI::App* coverage =
        app.add_subcommand("coverage", "Shows which display adapters of pci.ids the database reaches, and how");
    AddProfiles(*coverage, texts.file);
    coverage
        ->add_option("--pci-ids", options.pciIds,
                     std::string("the PCI id list; ") + renderer::kSystemPciIds + " by default")
        ->option_text("FILE");
    options.pciIds = renderer::kSystemPciIds;
    coverage->add_option("--memory", texts.memory, "the video memory every adapter has, in MiB (0: none known)")
        ->option_text("N");
    AddFormat(*coverage, texts.format);
    coverage->footer(kCoverageFooter);
    return coverage;
}

// Why a line that names no command is refused: the commands, and the one meant.
std::string NoCommand(int argc, const char* const* argv)
{
    const std::vector<std::string> commands = {"check", "explain", "coverage"};
    if (argc <= 1 || argv[1][0] == '-') return "a command is required: check, explain or coverage";
    std::string text =
        std::string("unknown command \"") + argv[1] + "\"; the commands are check, explain and coverage";
    if (const auto meant = NearestName(argv[1], commands)) text += " (did you mean " + *meant + "?)";
    return text;
}

// The adapter the explain options describe, over the command-line adapter's
// own answers.
void ReadAdapter(const OptionTexts& t, const ExplainCommand& explain, Options& options)
{
    CommandLineAdapter& a = options.adapter;
    if (!t.id.empty()) ReadId(t.id, a);
    if (!t.vendor.empty()) a.vendorId = Id("--vendor", t.vendor, 10);
    if (!t.device.empty()) a.deviceId = Id("--device", t.device, 16);
    a.description = t.description;
    if (!t.memory.empty()) a.videoMemoryMiB = Number("--memory", t.memory, 10, UINT64_MAX);
    if (!t.antialias.empty()) a.maxAntialias16 = a.maxAntialias32 = Id("--max-antialias", t.antialias, 10);
    if (!t.antialias16.empty()) a.maxAntialias16 = Id("--max-antialias16", t.antialias16, 10);
    if (!t.antialias32.empty()) a.maxAntialias32 = Id("--max-antialias32", t.antialias32, 10);
    if (!t.anisotropy.empty()) a.maxAnisotropy = Id("--max-anisotropy", t.anisotropy, 10);
    if (!t.water.empty()) a.waterReflections = t.water == "1";
    if (!t.depths.empty()) {
        a.depth16 = t.depths.find("16") != std::string::npos;
        a.depth32 = t.depths.find("32") != std::string::npos;
    }
    options.vendorGiven = !t.vendor.empty();
    options.deviceGiven = !t.device.empty();
    options.idsGiven = !t.id.empty() || options.vendorGiven || options.deviceGiven;
    options.descriptionGiven = explain.description->count() != 0;
    for (const CLI::Option* option : explain.adapterOptions)
        options.describedAdapter = options.describedAdapter || option->count() != 0;
}

}  // namespace

Options ParseCommandLine(int argc, const char* const* argv)
{
    Options options;
    OptionTexts texts;
    CLI::App app(kDescription, "config-profiles");
    app.footer(kFooter);
    app.require_subcommand(1);
    CLI::App* check = AddCheck(app, options, texts);
    const ExplainCommand explain = AddExplain(app, options, texts);
    CLI::App* coverage = AddCoverage(app, options, texts);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // The application's help hands over to the command asked about, so
        // that its usage line names the tool too.
        options.help = app.help();
        return options;
    } catch (const CLI::ParseError& e) {
        if (app.get_subcommands().empty())
            throw UsageError{NoCommand(argc, argv) + "; see config-profiles --help"};
        throw UsageError{std::string(e.what()) + "; see config-profiles --help"};
    }

    options.json = texts.format == "json";
    if (!texts.file.empty()) options.files = {texts.file};
    if (check->parsed()) {
        options.command = Options::Command::Check;
    } else if (coverage->parsed()) {
        options.command = Options::Command::Coverage;
        if (!texts.memory.empty()) options.memoryMiB = Number("--memory", texts.memory, 10, UINT64_MAX);
    } else {
        options.command = Options::Command::Explain;
        ReadAdapter(texts, explain, options);
    }
    return options;
}
