// Texts that pugixml reads as UTF-16 or UTF-32: it tells them by a
// byte-order mark or by '<' written in such a form at the start, converts
// them to UTF-8 and parses that. Lines and columns are the same in every
// encoding, so places in such a text are told in its UTF-8 form.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace engine {

// Whether pugixml reads a text in `encoding` as UTF-16 or UTF-32.
bool IsWide(pugi::xml_encoding encoding);

// "UTF-16LE" and the like; empty for an encoding that is not wide.
std::string WideName(pugi::xml_encoding encoding);

// A wide text in UTF-8 byte for byte as pugixml converts it before it
// parses, so that pugixml's offsets are offsets in it: a byte-order mark
// stands in front as U+FEFF, a UTF-16 code unit that is no character (a
// lone surrogate) is left out, a UTF-32 number is written as pugixml writes
// it whether it is a character or not, and a code unit cut by the end of
// the text is left out. A text in any other encoding comes back as it
// stands.
std::string WideToUtf8(std::string_view text, pugi::xml_encoding encoding);

// The bytes of the byte-order mark that pugixml's UTF-8 form of a wide text
// holds in front: 3 when the text starts with one, else 0.
std::size_t WideMarkBytes(std::string_view text, pugi::xml_encoding encoding);

}  // namespace engine
