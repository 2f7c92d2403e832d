#include "tools/profiles/AdapterModule.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>

#include "libs/engine/Factory.h"
#include "platform/sys/Module.h"

namespace {

std::string g_path;
CommandLineAdapter* g_adapter = nullptr;
std::string g_error;
// Any non-null value serves as the handle of the command-line adapter.
ModuleHandle* const kAdapterModule = reinterpret_cast<ModuleHandle*>(0x1000);

IRendererDescriptor* CreateCommandLineDescriptor()
{
    return g_adapter;
}

}  // namespace

void UseRendererLibrary(const std::string& path)
{
    g_path = path;
    g_adapter = nullptr;
}

void UseCommandLineAdapter(CommandLineAdapter* adapter)
{
    g_adapter = adapter;
}

std::string LastLoadError()
{
    return g_error;
}

std::string InstalledRenderer()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (self.parent_path() / "D3D.dll").string();
}

// The engine is linked into the tool, as the program links libEngine.so.
extern "C" IEngineFactory* CreateFactoryInstance()
{
    return engine::NewFactory();
}

HMODULE LoadLibraryA(const char*)
{
    if (g_adapter) return kAdapterModule;
    void* module = dlopen(g_path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) g_error = dlerror();
    return static_cast<HMODULE>(module);
}

FARPROC GetProcAddress(HMODULE module, const char* procName)
{
    // The one export the object asks for, by its stdcall-decorated name.
    if (std::strcmp(procName, "_CreateRendererDescriptor@0") != 0) return nullptr;
    if (module == kAdapterModule) return reinterpret_cast<FARPROC>(&CreateCommandLineDescriptor);
    void* symbol = dlsym(module, "CreateRendererDescriptor");
    if (!symbol) g_error = "no export CreateRendererDescriptor";
    return reinterpret_cast<FARPROC>(symbol);
}

bool FreeLibrary(HMODULE module)
{
    if (module == kAdapterModule) return true;
    return module != nullptr && dlclose(module) == 0;
}
