#include "tests/support/FakeModules.h"

#include <cstring>
#include <memory>

#include "libs/engine/Factory.h"
#include "platform/sys/Module.h"

namespace {

FakeModuleState g_state;
// Owns the factory; the pointer in g_state only borrows it, so overwriting the state frees
// nothing.
std::unique_ptr<CountingFactory> g_factory;
// Any non-null value serves as the handle of the one fake module.
ModuleHandle* const kFakeModule = reinterpret_cast<ModuleHandle*>(0x1000);

// Forwards to a real INI document and records its Release.
class CountingIni : public IIniFile {
public:
    // Takes over the real document, which the destructor releases; the factory is only borrowed
    // and must outlive this object.
    CountingIni(IIniFile* real, CountingFactory* factory) : m_real(real), m_factory(factory) {}
    ~CountingIni() override { m_real->Release(); }

    bool Release() override
    {
        ++m_factory->iniReleaseCount;
        g_state.calls.push_back("Ini::Release");
        delete this;
        return true;
    }
    std::int32_t FindSection(const char* name) override
    {
        Asked("FindSection", name);
        return m_real->FindSection(name);
    }
    bool GetUInt(std::int32_t section, const char* key, std::uint32_t* out) override
    {
        Asked("GetUInt", key);
        return m_real->GetUInt(section, key, out);
    }
    bool GetInt(std::int32_t section, const char* key, std::int32_t* out) override
    {
        Asked("GetInt", key);
        return m_real->GetInt(section, key, out);
    }
    bool GetFloat(std::int32_t section, const char* key, float* out) override
    {
        Asked("GetFloat", key);
        return m_real->GetFloat(section, key, out);
    }
    bool GetBool(std::int32_t section, const char* key, bool* out) override
    {
        Asked("GetBool", key);
        return m_real->GetBool(section, key, out);
    }
    std::int32_t AddSection(const char* name) override { return m_real->AddSection(name); }
    bool SetUInt(std::int32_t section, const char* key, std::uint32_t value) override
    {
        return m_real->SetUInt(section, key, value);
    }
    bool SetInt(std::int32_t section, const char* key, std::int32_t value) override
    {
        return m_real->SetInt(section, key, value);
    }
    bool SetFloat(std::int32_t section, const char* key, float value) override
    {
        return m_real->SetFloat(section, key, value);
    }
    bool SetBool(std::int32_t section, const char* key, bool value) override
    {
        return m_real->SetBool(section, key, value);
    }
    bool Save(IWOStream* stream) override { return m_real->Save(stream); }

private:
    void Asked(const char* operation, const char* name)
    {
        m_factory->iniReads.push_back(std::string(operation) + " " + name);
    }

    IIniFile* m_real;
    CountingFactory* m_factory;
};

// Null passes through unwrapped, so the caller sees a failed parse just as the real factory
// reported it.
IIniFile* Counted(IIniFile* real, CountingFactory* factory)
{
    return real == nullptr ? nullptr : new CountingIni(real, factory);
}

// Forwards every read to a real XML document; Release gives it back and
// counts it.
class CountingXml : public IXmlDocument {
public:
    CountingXml(IXmlDocument* real, CountingFactory* factory) : m_real(real), m_factory(factory)
    {
        // One counter only grows while the other falls again on Release: three documents made and
        // two released leave 3 and 1.
        ++m_factory->xmlDocumentsMade;
        ++m_factory->xmlDocumentsLive;
    }

    // Unlike the INI wrapper, this one leaves no entry in the call log; only the live count shows
    // that the document was given back.
    bool Release() override
    {
        m_real->Release();
        --m_factory->xmlDocumentsLive;
        delete this;
        return true;
    }
    // Nodes belong to the real document and pass through unchanged in both directions, so the
    // wrapper needs no table of its own.
    XmlNode GetRoot() override { return m_real->GetRoot(); }
    bool GetAttribute(XmlNode n, const char* name, IStringReceiver* r) override
    {
        return m_real->GetAttribute(n, name, r);
    }
    bool GetInt(XmlNode n, std::int32_t* out, std::int32_t base) override { return m_real->GetInt(n, out, base); }
    bool GetBool(XmlNode n, bool* out) override { return m_real->GetBool(n, out); }
    bool GetText(XmlNode n, IStringReceiver* r) override { return m_real->GetText(n, r); }
    std::uint32_t GetChildCount(XmlNode n) override { return m_real->GetChildCount(n); }
    XmlNode GetChild(XmlNode n, std::uint32_t i) override { return m_real->GetChild(n, i); }
    std::int32_t FindChildIndex(XmlNode n, const char* name, std::int32_t after) override
    {
        return m_real->FindChildIndex(n, name, after);
    }
    XmlNode FindChild(XmlNode n, const char* name) override { return m_real->FindChild(n, name); }

private:
    IXmlDocument* m_real;
    CountingFactory* m_factory;
};

IRendererDescriptor* FakeCreateRendererDescriptor()
{
    // Logged before the null check, so a call that is made to fail still shows up in the log.
    g_state.calls.push_back("CreateRendererDescriptor");
    if (g_state.descriptorNull) return nullptr;
    return g_state.renderer;
}

}  // namespace

FakeModuleState& FakeModules()
{
    return g_state;
}

void ResetFakeModules(FakeRenderer* renderer)
{
    // Replacing the pointer destroys the previous factory, and with it the real one it wraps.
    g_factory = std::make_unique<CountingFactory>(engine::NewFactory());
    g_state = FakeModuleState{};
    g_state.factory = g_factory.get();
    g_state.renderer = renderer;
    // The log's address stays valid across resets, because g_state is assigned to and never
    // replaced. The renderer itself is borrowed and may be null, in which case the export returns
    // null too.
    if (renderer != nullptr) renderer->sharedLog = &g_state.calls;
}

// The real factory is given back here and not in Release, so it lasts as long as the wrapper does.
CountingFactory::~CountingFactory()
{
    m_real->Release();
}

// Only records the call: the object stays alive, so a test can still read its counters after the
// code under test has let go of it.
bool CountingFactory::Release()
{
    ++releaseCount;
    g_state.calls.push_back("Factory::Release");
    return true;
}
IIniFile* CountingFactory::ParseIni(const char* text, std::uint32_t size)
{
    // Counted before parsing, so text that fails to parse is included.
    ++parseIniCount;
    return Counted(m_real->ParseIni(text, size), this);
}
IIniFile* CountingFactory::CreateIni()
{
    return Counted(m_real->CreateIni(), this);
}
IXmlDocument* CountingFactory::ParseXml(const char* text, std::uint32_t size, std::uint32_t flags)
{
    // Only documents that parsed get a wrapper, so failed parses leave the XML counters alone.
    IXmlDocument* real = m_real->ParseXml(text, size, flags);
    return real == nullptr ? nullptr : new CountingXml(real, this);
}

extern "C" IEngineFactory* CreateFactoryInstance()
{
    g_state.calls.push_back("CreateFactoryInstance");
    return g_state.factory;
}

// Accepts any file name; the name is only logged. Failed loads do not raise loadCount, so it can
// be compared directly with freeCount.
HMODULE LoadLibraryA(const char* fileName)
{
    g_state.calls.push_back(std::string("LoadLibraryA ") + fileName);
    if (g_state.loadFails) return nullptr;
    ++g_state.loadCount;
    return kFakeModule;
}

FARPROC GetProcAddress(HMODULE module, const char* procName)
{
    g_state.calls.push_back(std::string("GetProcAddress ") + procName);
    // The export is found only with the handle LoadLibraryA gave out and under the exact decorated
    // name below; any other request gets null, but is logged all the same.
    if (module != kFakeModule || g_state.exportMissing) return nullptr;
    if (std::strcmp(procName, "_CreateRendererDescriptor@0") != 0) return nullptr;
    return reinterpret_cast<FARPROC>(&FakeCreateRendererDescriptor);
}

bool FreeLibrary(HMODULE module)
{
    g_state.calls.push_back("FreeLibrary");
    // A null or foreign handle is logged and refused, and freeCount stays as it was.
    if (module != kFakeModule) return false;
    ++g_state.freeCount;
    return true;
}
