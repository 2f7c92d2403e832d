// Numbers and booleans as the engine's documents store them in text. Every
// reader takes the whole text (no white space, no trailing characters) and
// answers nothing when the text does not fit the type; locale plays no part.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Decimal (or `base`) 32-bit signed number with an optional sign.
std::optional<std::int32_t> ParseInt32(std::string_view text, int base = 10);
// Decimal 32-bit unsigned number; a leading '+' is accepted, '-' is not.
std::optional<std::uint32_t> ParseUInt32(std::string_view text);
// Decimal float within float range; NaN and infinities count as no number.
std::optional<float> ParseFloat(std::string_view text);
// "1", "0", "true", "false" in any case.
std::optional<bool> ParseBool(std::string_view text);

std::string FormatInt32(std::int32_t value);
std::string FormatUInt32(std::uint32_t value);
// The shortest text that reads back as the same float: 0.1f as "0.1", 1 as "1".
std::string FormatFloat(float value);
std::string FormatBool(bool value);

// The text without the white space (space, tab, CR, LF, VT, FF) around it.
std::string_view TrimSpace(std::string_view text);
bool IsSpace(char c);
// ASCII case-insensitive equality, for section and key names.
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace engine
