// Text that another tool wrote in UTF-16, as the registry editor's
// "Version 5.00" exports are: recognised by its byte-order mark, read as
// UTF-8 and written back in the encoding it came in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sys {

enum class TextEncoding { Bytes, Utf16LittleEndian, Utf16BigEndian };

// The encoding `bytes` announce with their first bytes: UTF-16 for a
// byte-order mark of UTF-16, else plain bytes (ASCII, UTF-8, a code page).
TextEncoding EncodingOf(std::string_view bytes);

// `bytes` in UTF-8, the byte-order mark left out; nothing when they are not
// whole UTF-16 (an odd length, a lone surrogate). Plain bytes come back as
// they stand.
std::optional<std::string> DecodeText(std::string_view bytes, TextEncoding encoding);

// `utf8` in `encoding`, a UTF-16 text with its byte-order mark first;
// nothing when `utf8` is no UTF-8.
std::optional<std::string> EncodeText(std::string_view utf8, TextEncoding encoding);

}  // namespace sys
