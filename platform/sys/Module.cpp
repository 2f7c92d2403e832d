#include "platform/sys/Module.h"

#include <unistd.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <string>

#include "libs/base/DynamicLibrary.h"
#include "platform/sys/Folders.h"

namespace {

// A module handle is the loader's library.
base::DynamicLibrary* LibraryOf(HMODULE module)
{
    return reinterpret_cast<base::DynamicLibrary*>(module);
}

// "_Name@8" -> "Name"; any other name stays as it is.
std::string Undecorate(const char* procName)
{
    std::string name(procName);
    const std::size_t at = name.rfind('@');
    if (name.size() < 3 || name[0] != '_' || at == std::string::npos || at < 2 || at + 1 == name.size())
        return name;
    for (std::size_t i = at + 1; i < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return name;
    return name.substr(1, at - 1);
}

}  // namespace

HMODULE LoadLibraryA(const char* fileName)
{
    // A bare file name only: anything with a folder in it could reach outside
    // the game's own folder.
    if (fileName == nullptr || *fileName == '\0' || std::strchr(fileName, '/') != nullptr) return nullptr;
    const std::string folder = sys::ExecutableFolder();
    if (folder.empty()) return nullptr;
    const std::string path = folder + "/" + fileName;
    auto library = std::make_unique<base::DynamicLibrary>(path.c_str());
    if (!library->IsLoaded()) return nullptr;
    return reinterpret_cast<HMODULE>(library.release());
}

FARPROC GetProcAddress(HMODULE module, const char* procName)
{
    if (module == nullptr || procName == nullptr) return nullptr;
    return LibraryOf(module)->Function<FARPROC>(Undecorate(procName).c_str());
}

bool FreeLibrary(HMODULE module)
{
    if (module == nullptr) return false;
    delete LibraryOf(module);
    return true;
}
