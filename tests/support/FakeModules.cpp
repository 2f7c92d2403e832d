#include "tests/support/FakeModules.h"

#include <cstring>
#include <memory>

#include "libs/engine/Factory.h"
#include "platform/sys/Module.h"

namespace {

FakeModuleState g_state;
std::unique_ptr<CountingFactory> g_factory;
// Any non-null value serves as the handle of the one fake module.
ModuleHandle* const kFakeModule = reinterpret_cast<ModuleHandle*>(0x1000);

IRendererDescriptor* FakeCreateRendererDescriptor() {
    g_state.calls.push_back("CreateRendererDescriptor");
    if (g_state.descriptorNull) return nullptr;
    return g_state.renderer;
}

}  // namespace

FakeModuleState& FakeModules() { return g_state; }

void ResetFakeModules(FakeRenderer* renderer) {
    g_factory = std::make_unique<CountingFactory>(engine::NewFactory());
    g_state = FakeModuleState{};
    g_state.factory = g_factory.get();
    g_state.renderer = renderer;
}

CountingFactory::~CountingFactory() { m_real->Release(); }

bool CountingFactory::Release() {
    ++releaseCount;
    g_state.calls.push_back("Factory::Release");
    return true;
}
IIniFile* CountingFactory::ParseIni(const char* text, std::uint32_t size) {
    return m_real->ParseIni(text, size);
}
IIniFile* CountingFactory::CreateIni() { return m_real->CreateIni(); }
IXmlDocument* CountingFactory::ParseXml(const char* text, std::uint32_t size,
                                        std::uint32_t flags) {
    return m_real->ParseXml(text, size, flags);
}

extern "C" IEngineFactory* CreateFactoryInstance() {
    g_state.calls.push_back("CreateFactoryInstance");
    return g_state.factory;
}

HMODULE LoadLibraryA(const char* fileName) {
    g_state.calls.push_back(std::string("LoadLibraryA ") + fileName);
    if (g_state.loadFails) return nullptr;
    ++g_state.loadCount;
    return kFakeModule;
}

FARPROC GetProcAddress(HMODULE module, const char* procName) {
    g_state.calls.push_back(std::string("GetProcAddress ") + procName);
    if (module != kFakeModule || g_state.exportMissing) return nullptr;
    if (std::strcmp(procName, "_CreateRendererDescriptor@0") != 0) return nullptr;
    return reinterpret_cast<FARPROC>(&FakeCreateRendererDescriptor);
}

bool FreeLibrary(HMODULE module) {
    g_state.calls.push_back("FreeLibrary");
    if (module != kFakeModule) return false;
    ++g_state.freeCount;
    return true;
}
