// Reading unsigned numbers out of profile texts by the rules of the C
// library's strtoul where unsigned long is 32 bits wide. Profiles are written
// for that behaviour ("-1" is 4294967295, anything larger saturates), so it
// must not change with the width of unsigned long on the machine at hand.
#pragma once

#include <cstdint>

// strtoul with a 32-bit unsigned long: skips leading white space, takes an
// optional sign and, in base 16, an optional "0x"/"0X" prefix, then the
// digits. A magnitude beyond 32 bits gives 4294967295; a minus sign negates
// the magnitude modulo 2^32. `*end` receives the first character not used;
// when no digit was found that is `text` itself. `base` is 2 to 36.
// `*overflow`, when asked for, tells whether the magnitude went beyond 32 bits.
std::uint32_t StrToUL32(const char* text, const char** end, int base, bool* overflow = nullptr);

// A whole text that is one number, optionally followed by spaces, tabs,
// carriage returns and line feeds: true with the number stored in
// `*destination`; false with `*destination` untouched. A text of white space
// only reads as 0.
bool ParseUnsigned(const char* text, int base, std::uint32_t* destination);
