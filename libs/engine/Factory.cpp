#include "libs/engine/Factory.h"

#include <string_view>

#include "libs/engine/IniDocument.h"
#include "libs/engine/PugiXmlDocument.h"

namespace engine {

namespace {

class Factory final : public IEngineFactory {
public:
    bool Release() override
    {
        delete this;
        return true;
    }

    IIniFile* ParseIni(const char* text, std::uint32_t size) override
    {
        if (text == nullptr) return nullptr;
        return IniDocument::Parse(std::string_view(text, size));
    }

    IIniFile* CreateIni() override { return new IniDocument; }

    // `flags` has no meaning yet; the program always passes 0.
    IXmlDocument* ParseXml(const char* text, std::uint32_t size, std::uint32_t /*flags*/) override
    {
        if (text == nullptr) return nullptr;
        return PugiXmlDocument::Parse(std::string_view(text, size)).TakeDocument();
    }
};

}  // namespace

IEngineFactory* NewFactory()
{
    return new Factory;
}

}  // namespace engine
