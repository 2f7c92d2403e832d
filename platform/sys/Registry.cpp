#include "platform/sys/Registry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/sys/AtomicFileWriter.h"
#include "libs/base/FileRead.h"
#include "platform/sys/Folders.h"
#include "platform/sys/RegistryStore.h"

struct RegistryKey {
    std::string rootName;   // "HKEY_LOCAL_MACHINE"
    std::string storeFile;  // the root's .reg file; empty for a root key
    std::string path;       // "HKEY_LOCAL_MACHINE\Software\..."
};

namespace {

RegistryKey g_localMachine{"HKEY_LOCAL_MACHINE", "", "HKEY_LOCAL_MACHINE"};

// A store larger than this is no store of ours; it is left alone.
constexpr std::size_t kMaxStoreBytes = 16 * 1024 * 1024;

// A relative XDG_DATA_HOME is no data home (the XDG rules say to ignore
// it), and neither is a relative HOME (HomeFolder).
std::string StoreFolder()
{
    std::string folder;
    if (const char* root = std::getenv("WINREG_ROOT"); root && *root)
        folder = root;
    else if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        folder = std::string(data) + "/winreg";
    else if (const std::string home = sys::HomeFolder(); !home.empty())
        folder = home + "/.local/share/winreg";
    std::error_code error;
    if (!folder.empty()) folder = std::filesystem::absolute(folder, error).string();
    return folder;
}

LONG Failed(LONG result, int error)
{
    errno = error != 0 ? error : EIO;
    return result;
}

// mkdir -p, with the folders the player's own (0700 below the data home).
bool MakeFolders(const std::string& folder)
{
    if (folder.empty()) return false;
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    // What mkdir found in the folder's place may be a file: the reason is
    // then that it is no folder, not that it exists.
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return false;
    if (S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;
    return false;
}

std::string ValueLine(const char* name, DWORD type, const BYTE* data, DWORD size)
{
    std::string line = sys::QuoteRegistryString(name ? name : "");
    line += '=';
    char hex[16];
    if (type == REG_DWORD && size == 4) {
        DWORD value = DWORD(data[0]) | DWORD(data[1]) << 8 | DWORD(data[2]) << 16 | DWORD(data[3]) << 24;
        std::snprintf(hex, sizeof hex, "dword:%08x", value);
        return line + hex;
    }
    if (type == REG_SZ && size > 0 && data[size - 1] == 0) {
        return line + sys::QuoteRegistryString(std::string_view(reinterpret_cast<const char*>(data), size - 1));
    }
    std::snprintf(hex, sizeof hex, "hex(%x):", type);
    line += hex;
    for (DWORD i = 0; i < size; ++i) {
        std::snprintf(hex, sizeof hex, i ? ",%02x" : "%02x", data[i]);
        line += hex;
    }
    return line;
}

}  // namespace

const HKEY HKEY_LOCAL_MACHINE = &g_localMachine;

LONG RegCreateKeyExA(HKEY key, const char* subKey, DWORD, char*, DWORD, REGSAM, const void*, HKEY* result,
                     DWORD* disposition)
{
    if (key != HKEY_LOCAL_MACHINE || !subKey || !result) return ERROR_INVALID_PARAMETER;
    const std::string folder = StoreFolder();
    if (folder.empty()) return Failed(ERROR_ACCESS_DENIED, ENOENT);
    if (!MakeFolders(folder) || ::access(folder.c_str(), W_OK) != 0) return Failed(ERROR_ACCESS_DENIED, errno);
    const std::string file = RegStoreFile(key);
    if (::access(file.c_str(), F_OK) == 0 && ::access(file.c_str(), W_OK) != 0)
        return Failed(ERROR_ACCESS_DENIED, errno);

    std::string path = key->path;
    if (*subKey) path += std::string("\\") + subKey;
    *result = new RegistryKey{key->rootName, file, path};
    if (disposition) *disposition = REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY key, const char* valueName, DWORD, DWORD type, const BYTE* data, DWORD size)
{
    if (!key || key->storeFile.empty()) return ERROR_INVALID_HANDLE;
    if (size && !data) return ERROR_INVALID_PARAMETER;

    std::vector<char> old;
    int readError = 0;
    if (::access(key->storeFile.c_str(), F_OK) == 0 &&
        !base::ReadWholeFile(key->storeFile.c_str(), kMaxStoreBytes, old, &readError))
        return Failed(ERROR_ACCESS_DENIED, readError);  // a store we cannot read is not rewritten

    // A store another tool wrote in UTF-16 is edited as text and written
    // back in UTF-16; one that is no text of one encoding is not ours to
    // rewrite.
    const std::optional<std::string> text =
        sys::SetStoreValue(std::string_view(old.data(), old.size()), key->path, valueName ? valueName : "",
                           ValueLine(valueName, type, data, size));
    if (!text) return Failed(ERROR_ACCESS_DENIED, EILSEQ);
    sys::AtomicFileWriter writer;
    if (!writer.Open(key->storeFile.c_str()) || !writer.Write(text->data(), text->size()) || !writer.Commit())
        return Failed(ERROR_WRITE_FAULT, writer.Error());
    return ERROR_SUCCESS;
}

std::string RegStoreFile(HKEY key)
{
    if (!key) return {};
    if (!key->storeFile.empty()) return key->storeFile;
    const std::string folder = StoreFolder();
    return folder.empty() ? std::string() : folder + "/" + key->rootName + ".reg";
}

LONG RegCloseKey(HKEY key)
{
    if (!key || key == HKEY_LOCAL_MACHINE) return ERROR_INVALID_HANDLE;
    delete key;
    return ERROR_SUCCESS;
}
