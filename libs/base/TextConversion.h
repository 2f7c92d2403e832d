// Text from one character encoding into another, by the C library's
// converter (iconv), for every part that reads or writes text another tool
// saved in UTF-16 or UTF-32.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace base {

// Code units of the source that are no character (a lone UTF-16 surrogate)
// are left out, and so is a code unit cut by the end of the text.
struct SkipBadUnits {
    std::size_t unit;  // bytes of one code unit of the source encoding
};

// `text` from encoding `from` into `to`, both named as iconv names them
// ("UTF-16LE", "UTF-8"). Without `skip` the conversion is whole or nothing:
// a byte that is no character, or a text cut inside one, gives nothing.
// Nothing also when the C library knows either name not.
std::optional<std::string> ConvertText(std::string_view text, const char* to, const char* from,
                                       std::optional<SkipBadUnits> skip = std::nullopt);

}  // namespace base
