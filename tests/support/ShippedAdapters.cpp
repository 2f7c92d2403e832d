#include "tests/support/ShippedAdapters.h"

#include <fstream>
#include <iterator>
#include <set>
#include <utility>

#include "detect/ParseUnsigned.h"
#include "detect/ProfileKeys.h"
#include "detect/TextReceiver.h"
#include "libs/engine/Factory.h"

std::string ShippedProfilesText()
{
    std::ifstream file(CONFIG_SHIPPED_PROFILES, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<ShippedAdapter> ShippedAdapters()
{
    const std::string xml = ShippedProfilesText();
    IEngineFactory* factory = engine::NewFactory();
    IXmlDocument* document = factory->ParseXml(xml.data(), static_cast<std::uint32_t>(xml.size()), 0);
    std::vector<ShippedAdapter> adapters;
    std::set<std::pair<std::uint32_t, std::uint32_t>> taken;
    const XmlNode profiles = document->FindChild(document->GetRoot(), "Profiles");
    for (std::uint32_t i = 0; i < document->GetChildCount(profiles); ++i) {
        const XmlNode profile = document->GetChild(profiles, i);
        const XmlNode vendor = document->FindChild(profile, "Vendor");
        const XmlNode model = document->FindChild(profile, "Model");
        std::int32_t vendorId = 0;
        if (!vendor || !model || !document->GetInt(vendor, &vendorId, 10)) continue;
        CTextReceiver list;
        document->GetText(model, &list);
        bool found = false;
        ForEachModelToken(list.m_text, [&](const std::string& token) {
            std::uint32_t device = 0;
            if (!ParseUnsigned(token.c_str(), 16, &device)) return false;
            const bool fresh = taken.insert({static_cast<std::uint32_t>(vendorId), device}).second;
            if (fresh && !found) adapters.push_back({static_cast<std::uint32_t>(vendorId), device, ""});
            found = found || fresh;
            return true;
        });
    }
    document->Release();
    factory->Release();
    for (const char* description :
         {"llvmpipe (LLVM 15.0.6, 256 bits)", "Intel(R) Arc(TM) A770 Graphics", "nouveau NV173",
          "AMD Radeon Graphics", "Intel(R) Graphics", "Some Unknown Adapter"})
        adapters.push_back({0x1234, 0x1111, description});
    return adapters;
}
