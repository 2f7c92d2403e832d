// The engine library's factory of INI and XML documents, and its export.
#pragma once

#include "engine/IniFile.h"
#include "engine/XmlDocument.h"

class IEngineFactory : public IObject {
public:
    // 1: last, after every document it made.
    virtual bool Release() = 0;
    ENGINE_UNUSED_SLOT(2)
    ENGINE_UNUSED_SLOT(3)
    ENGINE_UNUSED_SLOT(4)
    // 5: a document of the text, or null when the text holds no settings.
    // The text has no terminating zero and is freed when the call returns.
    virtual IIniFile* ParseIni(const char* text, std::uint32_t size) = 0;
    // 6: an empty document; never null.
    virtual IIniFile* CreateIni() = 0;
    // 7: a document of the text, or null when it is no XML document. The text
    // has no terminating zero and must outlive the document. `flags` is 0.
    virtual IXmlDocument* ParseXml(const char* text, std::uint32_t size, std::uint32_t flags) = 0;
};

// Exported by libEngine.so, which the program links at load time.
extern "C" IEngineFactory* CreateFactoryInstance();
