// The registry, in the shape the system code expects of Win32, kept in a
// plain-text store: one file per root key in the .reg export format
// ("REGEDIT4"), named after the root key (HKEY_LOCAL_MACHINE.reg) in the
// folder $WINREG_ROOT, else $XDG_DATA_HOME/winreg, else
// ~/.local/share/winreg, the home folder taken from the password database
// when HOME names none. The file is replaced atomically and keeps every key
// and value it already held, in the encoding it had (a UTF-16 export stays
// UTF-16).
#pragma once

#include <cstdint>
#include <string>

using DWORD = std::uint32_t;
using LONG = std::int32_t;
using BYTE = std::uint8_t;
using REGSAM = DWORD;
struct RegistryKey;
using HKEY = RegistryKey*;

extern const HKEY HKEY_LOCAL_MACHINE;

inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_WRITE_FAULT = 29;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_DWORD = 4;

// Each function below answers ERROR_SUCCESS or a Win32 error code; on
// failure errno holds the system's reason (EACCES, EROFS, ENOSPC, ...).

// Opens `subKey` below a root key, creating the store folder when missing.
// Fails (and leaves *result untouched) when the store cannot be written.
LONG RegCreateKeyExA(HKEY key, const char* subKey, DWORD reserved, char* className, DWORD options,
                     REGSAM samDesired, const void* securityAttributes, HKEY* result, DWORD* disposition);

// Sets a value of an opened key, in every copy of the key the store holds,
// and writes the store at once. A store that is no text of one encoding
// (not whole UTF-16 after its byte-order mark, or with NUL bytes: UTF-16
// without a mark, UTF-32) is left as it is (EILSEQ).
LONG RegSetValueExA(HKEY key, const char* valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);

LONG RegCloseKey(HKEY key);

// Not of Win32: the absolute path of the store file that holds `key` (a root
// key or one opened below it), for telling the player which file could not
// be written; empty when no folder for the store can be named.
std::string RegStoreFile(HKEY key);
