// Helpers of the engine tests: owning pointers for engine objects, parsing
// and saving through the shared callback objects (tests/support).
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "engine/EngineFactory.h"
#include "tests/support/StringCallbacks.h"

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
