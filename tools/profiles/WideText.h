// A database saved as UTF-16 or UTF-32. The program hands its bytes to the
// engine as they are; the engine reads such a text, but cannot make out a
// name that starts with a digit in it ("16bit"), so a database that holds
// one is refused whole and detection changes nothing. The tools read the
// text as UTF-8 to give places in lines and columns, which are the same in
// every encoding.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/profiles/Findings.h"

// The text in UTF-8, without its byte order mark; none when it is no UTF-16
// or UTF-32 text that the engine would take as one.
std::optional<std::string> WideToUtf8(std::string_view text);

// The name of the text's encoding, "UTF-16LE" and the like.
std::string WideEncoding(std::string_view text);

// Why the engine refuses `text`, a wide text, with the place in its UTF-8
// form: the first name that starts with a digit, else the place where the
// text stops being XML.
struct WideRefusal {
    std::size_t offset;  // in `utf8`
    std::string message;
};
std::optional<WideRefusal> DiagnoseWide(std::string_view text, const std::string& utf8);
