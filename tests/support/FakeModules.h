// Link-time stand-ins for the engine export and the module loader, so that a
// test decides what CConfigData's construction obtains and can count what it
// gives back. A test binary links test_fake_modules instead of the engine
// library's export and platform_sys_module.
#pragma once

#include <string>
#include <vector>

#include "engine/EngineFactory.h"
#include "tests/support/FakeRenderer.h"

struct FakeModuleState {
    // What CreateFactoryInstance hands out; null makes it fail. By default a
    // CountingFactory over the real engine.
    IEngineFactory* factory = nullptr;
    bool loadFails = false;            // LoadLibraryA("D3D.dll") returns null
    bool exportMissing = false;        // GetProcAddress finds no descriptor export
    bool descriptorNull = false;       // the export returns null
    FakeRenderer* renderer = nullptr;  // what the export returns otherwise

    int loadCount = 0;
    int freeCount = 0;
    std::vector<std::string> calls;  // "LoadLibraryA", "FreeLibrary", ...
};

// The state the fakes read; reset before each test with ResetFakeModules.
FakeModuleState& FakeModules();
// Fresh state with a CountingFactory over the real engine and `renderer`.
void ResetFakeModules(FakeRenderer* renderer);

// Wraps the real engine factory and records Release on the shared call log.
// The INI documents it hands out record their Release there too, as
// "Ini::Release"; the XML documents are counted as they are made and given
// back.
class CountingFactory : public IEngineFactory {
public:
    explicit CountingFactory(IEngineFactory* real) : m_real(real) {}
    ~CountingFactory() override;
    int releaseCount = 0;
    int parseIniCount = 0;    // ParseIni calls
    int iniReleaseCount = 0;  // Release calls on the INI documents it made
    int xmlDocumentsMade = 0;
    int xmlDocumentsLive = 0;  // made and not yet released
    // What was asked of the INI documents it made, in turn: "FindSection
    // Video", "GetInt XRes", ...
    std::vector<std::string> iniReads;

    bool Release() override;
    IIniFile* ParseIni(const char* text, std::uint32_t size) override;
    IIniFile* CreateIni() override;
    IXmlDocument* ParseXml(const char* text, std::uint32_t size, std::uint32_t flags) override;

private:
    IEngineFactory* m_real;
};
