// The command line of config-profiles, read by CLI11: the command, its files
// and format, and the adapter `explain` is asked about.
//
// Numbers read as the database and lspci write them: `--vendor` decimal, as
// a profile's "Vendor"; `--device` hexadecimal, as a "Model" list; `--id`
// vendor:device in hexadecimal, as `lspci -nn` prints it; either base after
// "0x". Every other number is decimal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "libs/base/GameFiles.h"
#include "tools/profiles/shared/CommandLineAdapter.h"

struct Options {
    enum class Command { Help, Check, Explain, Coverage };
    Command command = Command::Help;
    std::string help;                // the text to print for Help
    std::vector<std::string> files;  // check: the databases; else at most one
    // The game's database where none is named, as found (EnterGameFolder).
    std::string gameProfiles = kProfilesFile;
    bool json = false;
    std::string renderer;           // explain: a renderer library's path
    bool describedAdapter = false;  // explain: the adapter is described by options
    bool idsGiven = false;          // explain: the vendor or device id was given
    bool vendorGiven = false;       // explain: by --vendor
    bool deviceGiven = false;       // explain: by --device
    bool descriptionGiven = false;  // explain: --description was given
    CommandLineAdapter adapter;
    std::string pciIds;           // coverage
    std::uint64_t memoryMiB = 0;  // coverage
};

struct UsageError {
    std::string text;
};

// Throws UsageError with one line that says what is wrong.
Options ParseCommandLine(int argc, const char* const* argv);
