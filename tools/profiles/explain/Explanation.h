// What `explain` finds, as a value: built once by Explain (Explain.h) from
// what detection's observer hears, and read by the two printers, the JSON one
// (ExplainJson.h) and the text one (ExplainText.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "detect/DetectObserver.h"
#include "detect/MemorySize.h"
#include "record/ValueSets.h"

namespace explain {

// Where an element stands in the database's text; none when the document
// cannot tell.
struct Place {
    std::optional<std::size_t> line;
    std::optional<std::size_t> column;
};

// A value of a record field: its bits, and whether it is a flag, a signed or
// an unsigned number.
struct FieldBits {
    enum class Kind { Flag, Signed, Unsigned };
    Kind kind = Kind::Unsigned;
    std::uint32_t bits = 0;
};

struct Adapter {
    std::uint32_t vendor = 0;
    std::uint32_t device = 0;
    std::string description;
    std::uint64_t videoMemory = 0;
    std::uint32_t maxAntialias16 = 0;
    std::uint32_t maxAntialias32 = 0;
    std::uint32_t maxAnisotropy = 0;
    bool waterReflections = false;
};

// The database refused, or without a "Profiles" element on top.
struct Refusal {
    Place at;
    std::string message;
};

struct IdentityStep {
    Place at;
    std::string profile;
    IdentityOutcome outcome;
    std::optional<std::string> token;  // the token that ended the Model list
};
struct IdentityPass {
    std::uint32_t vendor = 0;
    std::uint32_t device = 0;
    std::vector<IdentityStep> profiles;
};

struct SearchStep {
    Place at;
    std::string profile;
    std::string pattern;
    SearchOutcome outcome;
    std::optional<std::string> error;
};
struct NamePass {
    std::string description;
    std::vector<SearchStep> profiles;
};

// A setting element of the applied profile, read or not.
struct SettingApplied {
    Place at;
    std::string element;
    std::string text;
    const char* field = "";              // the record's member it writes
    std::optional<std::uint32_t> limit;  // numbers with a limit, read
    bool read = false;
    FieldBits value;  // as read, when read
    FieldBits stored;
};
struct VideoMemoryLooked {
    std::uint64_t amount = 0;
};
struct MemoryApplied {
    Place at;
    std::string size;
    MemoryOutcome outcome;
    std::optional<MemoryRange> range;
};
using AppliedStep = std::variant<SettingApplied, VideoMemoryLooked, MemoryApplied>;
struct Applied {
    Place at;
    std::string profile;
    std::vector<AppliedStep> steps;
};

// A field the Video page changes as it opens.
struct PageStep {
    const char* field = "";
    FieldBits from;
    FieldBits to;
    const char* why = "";
    std::optional<std::uint32_t> limit;
};
struct Page {
    bool modesOffered = false;
    std::vector<PageStep> steps;
};

// A GPU the renderer found (GpuListing.h); the one it describes is chosen,
// with the reason.
struct Gpu {
    std::optional<std::string> address;  // none without a PCI slot
    std::uint32_t vendor = 0;
    std::uint32_t device = 0;
    std::string name;
    std::string kind;
    std::uint64_t videoMemory = 0;  // MiB of its own
    bool drivesDisplay = false;
    std::string answeredBy;
    bool chosen = false;
    std::string reason;
};

// The PCI id list the adapter's name was taken from and its ids checked
// against, where ids were given (NewestPciIds.h).
struct PciIdsRead {
    std::string file;
    std::string version;  // the list's own; empty when it names none
    bool readable = false;
    std::string madeFrom;  // the version the database was made from; empty when unnamed
};

struct Explanation {
    std::string file;
    Adapter adapter;
    std::optional<PciIdsRead> pciIds;
    std::vector<std::string> warnings;
    VideoValueSet before{};
    std::optional<Refusal> database;
    std::optional<IdentityPass> identityPass;
    std::optional<NamePass> namePass;
    bool fallback = false;
    std::optional<Applied> applied;
    std::optional<std::string> error;
    VideoValueSet detected{};
    Page page;
    std::optional<VideoValueSet> after;    // none when the page stores nothing
    std::optional<std::vector<Gpu>> gpus;  // none when the renderer lists none
};

// The words an outcome is told in, by both printers.
const char* Word(IdentityOutcome outcome);
const char* Word(SearchOutcome outcome);
const char* Word(MemoryOutcome outcome);

}  // namespace explain
