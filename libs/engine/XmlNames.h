// Element names that start with a digit. The profile database names a
// setting "16bit", which XML does not allow as a tag and pugixml refuses, so
// when pugixml refuses a text that has such names, the document parses a copy
// in which they are escaped: an element name that starts with a digit or with the escape
// character '_' gets one '_' more in front ("16bit" becomes "_16bit", a real
// "_16bit" becomes "__16bit"). The mapping is one to one, so "_16bit" never
// passes for "16bit"; a name the system asks for is escaped the same way
// before it is compared.
//
// Only start and end tags are touched: comments, CDATA sections, processing
// instructions, declarations such as DOCTYPE and quoted attribute values are
// copied as they stand. Attribute names keep XML's rule (no leading digit).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The offsets of `text` at which an escape goes in front of a name, in order.
std::vector<std::size_t> FindEscapes(std::string_view text);

// Writes `text` with an escape at each of `escapes` to `out`, which holds
// text.size() + escapes.size() bytes.
void CopyEscaped(std::string_view text, const std::vector<std::size_t>& escapes, char* out);

// Whether element name `name` is held with an escape in front, and that name.
bool TakesEscape(const char* name);
std::string EscapedName(const char* name);

// Whether an element that pugixml holds as `stored` (from an escaped copy) has
// the name `name`.
bool IsEscapedName(const char* stored, const char* name);

}  // namespace engine
