// The text of a .reg store file and the one edit the registry functions make
// to it: setting a value of a key, everything else kept as it stands.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sys {

// `valueLine` is the whole value assignment as it appears in the file, such
// as "\"FirstRun\"=dword:00000000". Returns the new file text, in which
// every copy of the key holds the value once (the key is added when the
// store has none). Key and value names compare without regard to ASCII case,
// whatever the locale. Lines end as other tools end them (LF, CRLF or a lone
// CR), each keeps its own, and a new line ends as the line before it (a last
// line without a line end gets the store's first). A text of blank lines only
// starts a new store.
std::string SetRegistryValue(std::string_view storeText, std::string_view keyPath, std::string_view valueName,
                             std::string_view valueLine);

// The store file's bytes with the value set as SetRegistryValue sets it,
// written back in the encoding they came in: UTF-16 after a byte-order mark,
// else the bytes as they stand (ASCII, UTF-8, a code page). Nothing when the
// bytes are no text of one encoding, which any line added would leave a file
// of none: UTF-16 that is not whole, or a NUL, which no text holds (UTF-16
// without a mark, UTF-32); nothing also when the value line cannot be
// written in the store's encoding (no UTF-8, for a UTF-16 store).
std::optional<std::string> SetStoreValue(std::string_view storeBytes, std::string_view keyPath,
                                         std::string_view valueName, std::string_view valueLine);

// The .reg spelling of a value name and of a string value: quoted, with
// backslashes and quotes escaped.
std::string QuoteRegistryString(std::string_view text);

}  // namespace sys
