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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How pugixml reads `text` when it reads it as UTF-16 or UTF-32 (a
// byte-order mark, or '<' written in such a form), told by the first four
// bytes as pugixml tells encodings apart: the bytes of a code unit, their
// order and the byte-order mark's length. None for any other text.
struct WideForm {
    int unit;  // 2 or 4
    bool bigEndian;
    std::size_t bom;
};
std::optional<WideForm> WideXmlForm(std::string_view text);

// True when pugixml reads `text` as UTF-16 or UTF-32: its bytes are no
// characters of their own, so the escape leaves such a text alone and its
// names keep XML's rule.
bool IsWideXml(std::string_view text);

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
