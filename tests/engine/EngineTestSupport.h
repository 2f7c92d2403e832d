// Callback objects and helpers the engine tests hand to the documents.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "engine/EngineFactory.h"

// Collects what a document saves; can be told to refuse writes.
class StringStream final : public IWOStream {
public:
    std::string text;
    int writeCount = 0;
    int releaseCount = 0;
    bool failWrites = false;

    bool Release() override
    {
        ++releaseCount;
        return true;
    }
    void* QueryInterface(std::uint32_t id) override { return id == kInterfaceId ? this : nullptr; }
    bool Write(const void* data, std::uint32_t size) override
    {
        ++writeCount;
        if (failWrites) return false;
        text.append(static_cast<const char*>(data), size);
        return true;
    }
};

class StringReceiver final : public IStringReceiver {
public:
    std::string text;
    int assignCount = 0;

    void Assign(const char* value) override
    {
        ++assignCount;
        text = value;
    }
};

// Engine objects end with Release, never with delete.
struct ReleaseObject {
    template <typename T>
    void operator()(T* object) const
    {
        if (object != nullptr) object->Release();
    }
};
using IniPtr = std::unique_ptr<IIniFile, ReleaseObject>;
using XmlPtr = std::unique_ptr<IXmlDocument, ReleaseObject>;
using FactoryPtr = std::unique_ptr<IEngineFactory, ReleaseObject>;

// ParseIni over an exact-size heap copy, so a read past the count is caught
// by the sanitizers, and the copy is freed before the document is used.
inline IniPtr ParseIniText(IEngineFactory& factory, std::string_view text)
{
    auto copy = std::make_unique<char[]>(text.size() == 0 ? 1 : text.size());
    std::copy(text.begin(), text.end(), copy.get());
    return IniPtr(factory.ParseIni(copy.get(), static_cast<std::uint32_t>(text.size())));
}

inline std::string SaveText(IIniFile& ini)
{
    StringStream stream;
    ini.Save(&stream);
    return stream.text;
}
