// The text of a .reg store file and the one edit the registry functions make
// to it: setting a value of a key, everything else kept as it stands.
#pragma once

#include <string>
#include <string_view>

namespace sys {

// `valueLine` is the whole value assignment as it appears in the file, such
// as "\"FirstRun\"=dword:00000000". Returns the new file text, in which
// every copy of the key holds the value once (the key is added when the
// store has none). Key and value names compare without regard to ASCII case,
// whatever the locale. An empty text starts a new store.
std::string SetRegistryValue(std::string_view storeText, std::string_view keyPath, std::string_view valueName,
                             std::string_view valueLine);

// The .reg spelling of a value name and of a string value: quoted, with
// backslashes and quotes escaped.
std::string QuoteRegistryString(std::string_view text);

}  // namespace sys
