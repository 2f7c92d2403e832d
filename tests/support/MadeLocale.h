// A locale the machine need not have installed, compiled for the test from
// the C library's sources (localedef) into a folder of the test's own, which
// LOCPATH then names: the Turkish one, whose tolower keeps 'I', and whose
// numbers have a decimal comma.
#pragma once

#include <filesystem>
#include <string>

// Compiles `name` ("tr_TR.UTF-8": the source tr_TR, the charmap UTF-8) into
// `folder`. Empty on success, else what went wrong.
std::string MakeLocale(const std::filesystem::path& folder, const std::string& name);
