#include "tools/profiles/explain/ExplainText.h"

#include <cstdio>
#include <string>
#include <vector>

#include "libs/base/GameFiles.h"
#include "record/RecordFields.h"
#include "tools/profiles/shared/Printable.h"
#include "tools/profiles/explain/RecordText.h"

namespace {

using namespace explain;

std::string Hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%04x", value);
    return text;
}

std::string PlaceText(const Place& at)
{
    if (!at.line) return "";
    return std::to_string(*at.line) + ":" + std::to_string(at.column.value_or(0)) + " ";
}

// A text of the file or of the adapter, in quotes, safe for a terminal.
std::string Quoted(const std::string& text)
{
    return "\"" + Printable(text) + "\"";
}

// A pattern in a line of text: the longest run to a few hundred characters,
// so only their start is shown, with how long they are in all (the JSON
// has them whole). Cut between characters, and not after a backslash, which
// would read as escaping the quote.
std::string ShortPattern(const std::string& pattern)
{
    constexpr std::size_t kWhole = 64, kShown = 48;
    const auto starts = [](char byte) { return (static_cast<unsigned char>(byte) & 0xc0) != 0x80; };
    std::size_t characters = 0, cut = pattern.size();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (!starts(pattern[i])) continue;
        if (characters == kShown) cut = i;
        ++characters;
    }
    if (characters <= kWhole) return Quoted(pattern);
    while (cut > 0 && pattern[cut - 1] == '\\')
        --cut;
    return Quoted(pattern.substr(0, cut)) + "... (" + std::to_string(characters) + " characters)";
}

std::string Readable(const char* field, const FieldBits& value)
{
    return FieldValue(field, value.bits);
}

// Which list of PCI ids the adapter's name and the ids' check come from,
// beside the one the database was made from.
std::string PciIdsLine(const PciIdsRead& ids)
{
    const std::string file = Printable(ids.file);
    if (!ids.readable) return "none: " + file + " cannot be read, so no name is known";
    if (ids.version.empty()) return file + ", which names no version";
    std::string line = file + ", version " + Printable(ids.version);
    if (ids.madeFrom == ids.version) return line + ", the one the database was made from";
    if (!ids.madeFrom.empty()) line += "; the database was made from version " + Printable(ids.madeFrom);
    return line;
}

void PrintAdapter(std::ostream& out, const explain::Adapter& a, const std::optional<PciIdsRead>& ids)
{
    out << "Adapter\n"
        << "  vendor " << a.vendor << " (" << Hex(a.vendor) << "), device " << Hex(a.device) << '\n'
        << "  description " << Quoted(a.description) << '\n';
    if (ids) out << "  pci.ids read: " << PciIdsLine(*ids) << '\n';
    out << "  video memory " << a.videoMemory << " MiB\n"
        << "  antialiasing levels " << a.maxAntialias16 << " at 16 bits, " << a.maxAntialias32 << " at 32 bits\n"
        << "  greatest anisotropy " << a.maxAnisotropy << '\n'
        << "  water reflections " << (a.waterReflections ? "yes" : "no") << '\n';
}

// "GPUs found", one line each, the chosen one marked with '*' and its reason,
// as a browser's GPU page marks the active GPU.
void PrintGpus(std::ostream& out, const std::vector<Gpu>& gpus)
{
    out << "GPUs found (* the one described)\n";
    if (gpus.empty()) out << "  none\n";
    for (const Gpu& gpu : gpus) {
        char ids[32];
        std::snprintf(ids, sizeof ids, "%04x:%04x", gpu.vendor, gpu.device);
        out << (gpu.chosen ? "  * " : "    ") << gpu.address.value_or("no PCI slot") << ' ' << ids << ' '
            << Quoted(gpu.name) << ", " << gpu.kind << ", " << gpu.videoMemory << " MiB of its own"
            << (gpu.drivesDisplay ? ", drives the display" : "") << "; answered by " << gpu.answeredBy << '\n';
        if (gpu.chosen) out << "      chosen: " << gpu.reason << '\n';
    }
}

void PrintDatabase(std::ostream& out, const Explanation& e)
{
    out << "Database " << Printable(e.file) << '\n';
    for (const std::string& warning : e.warnings)
        out << "  warning: " << Printable(warning) << '\n';
    if (e.database)
        out << "  " << PlaceText(e.database->at) << "error: " << Printable(e.database->message)
            << "; detection changes nothing\n";
}

void PrintPasses(std::ostream& out, const Explanation& e)
{
    if (e.identityPass) {
        out << "Identity pass, vendor " << Hex(e.identityPass->vendor) << " device " << Hex(e.identityPass->device)
            << '\n';
        for (const IdentityStep& p : e.identityPass->profiles) {
            out << "  " << PlaceText(p.at) << Printable(p.profile) << ": " << Word(p.outcome);
            if (p.token) out << " (" << Quoted(*p.token) << ')';
            out << '\n';
        }
    }
    if (e.namePass) {
        out << "Name pass, description " << Quoted(e.namePass->description) << '\n';
        for (const SearchStep& p : e.namePass->profiles) {
            out << "  " << PlaceText(p.at) << Printable(p.profile) << ' ' << ShortPattern(p.pattern) << ": "
                << Word(p.outcome);
            if (p.error) out << " (" << Printable(*p.error) << ')';
            out << '\n';
        }
    }
    if (e.error)
        out << "Detection stopped: " << Printable(*e.error) << "; the record keeps the construction defaults\n";
    if (e.fallback) out << "No profile fits: the fallback settings\n";
}

void PrintSetting(std::ostream& out, const std::string& indent, const SettingApplied& s)
{
    const std::string label = FieldLabel(s.field);
    out << indent << PlaceText(s.at) << s.element << ' ' << Quoted(s.text) << ": ";
    if (!s.read) {
        out << "not read, " << label << " stays " << Readable(s.field, s.stored) << '\n';
        return;
    }
    out << label << " = " << Readable(s.field, s.stored);
    if (s.limit && s.value.bits != s.stored.bits)
        out << " (read " << s.value.bits << ", capped at " << *s.limit << ')';
    out << '\n';
}

void PrintApplied(std::ostream& out, const Applied& applied)
{
    out << "Applied " << PlaceText(applied.at) << Printable(applied.profile) << ": the profile base, then\n";
    std::string indent = "  ";
    for (const AppliedStep& step : applied.steps) {
        if (const auto* v = std::get_if<VideoMemoryLooked>(&step)) {
            out << "  video memory " << v->amount << " MiB"
                << (v->amount == 0 ? ": no \"Memory\" element looked at" : "") << '\n';
        } else if (const auto* m = std::get_if<MemoryApplied>(&step)) {
            out << "  " << PlaceText(m->at) << "Memory size " << Quoted(m->size);
            if (m->range) out << " (" << m->range->lower << " to " << m->range->upper << " MiB)";
            out << ": " << Word(m->outcome) << '\n';
            indent = m->outcome == MemoryOutcome::Applies ? "    " : "  ";
        } else {
            PrintSetting(out, indent, std::get<SettingApplied>(step));
        }
    }
}

void PrintPage(std::ostream& out, const Page& page)
{
    if (!page.modesOffered) {
        out << "Video page: the adapter offers none of the game's screen modes; the program says so and ends, "
               "and nothing is stored\n";
        return;
    }
    if (page.steps.empty()) {
        out << "Video page: shows the record as it stands\n";
        return;
    }
    out << "Video page, as it opens:\n";
    for (const PageStep& s : page.steps) {
        out << "  " << FieldLabel(s.field) << ' ' << Readable(s.field, s.from) << " -> " << Readable(s.field, s.to)
            << ": " << s.why;
        if (s.limit) out << " (" << *s.limit << ')';
        out << '\n';
    }
}

void PrintKeys(std::ostream& out, const VideoValueSet& beforeRecord, const VideoValueSet& afterRecord)
{
    const std::vector<KeyLine> before = VideoKeyLines(beforeRecord);
    const std::vector<KeyLine> after = VideoKeyLines(afterRecord);
    out << kConfigFileName << " [" << kVideoSection << "], construction defaults -> what OK writes\n";
    for (std::size_t i = 0; i < before.size(); ++i) {
        std::string key = before[i].key;
        key.resize(22, ' ');
        out << "  " << key << before[i].value;
        if (before[i].value == after[i].value)
            out << "  (unchanged)\n";
        else
            out << " -> " << after[i].value << '\n';
    }
}

// Which profile detection took, and why, in one line.
std::string Answer(const Explanation& e)
{
    if (e.database)
        return "the construction defaults: detection changes nothing (" + Printable(e.database->message) + ")";
    if (e.error) return "the construction defaults: detection stopped (" + Printable(*e.error) + ")";
    const std::string ids =
        e.identityPass ? "vendor " + Hex(e.identityPass->vendor) + " device " + Hex(e.identityPass->device)
                       : "the adapter's ids";
    const std::string description = e.namePass ? " " + Quoted(e.namePass->description) : "";
    if (e.fallback || !e.applied)
        return "the fallback settings: no profile lists " + ids +
               " and no Search pattern matches the description" + description;
    const std::string place = PlaceText(e.applied->at);
    const std::string profile =
        Printable(e.applied->profile) + (place.empty() ? "" : " at " + place.substr(0, place.size() - 1));
    // The name pass runs only where no profile lists the ids.
    if (e.namePass) return profile + ", whose Search pattern matches the description" + description;
    return profile + ", which lists " + ids;
}

}  // namespace

// The answer first (the profile, why, and what OK writes), then how it came
// about, step by step.
void PrintExplanation(std::ostream& out, const Explanation& e)
{
    out << "Answer: " << Answer(e);
    if (!e.after)
        out << "; the adapter offers none of the game's screen modes, so the program ends and stores nothing";
    out << '\n';
    if (e.after) PrintKeys(out, e.before, *e.after);
    PrintAdapter(out, e.adapter, e.pciIds);
    if (e.gpus) PrintGpus(out, *e.gpus);
    PrintDatabase(out, e);
    PrintPasses(out, e);
    if (e.applied) PrintApplied(out, *e.applied);
    PrintPage(out, e.page);
}
