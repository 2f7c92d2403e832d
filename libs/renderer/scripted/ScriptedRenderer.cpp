// A renderer library that drives no hardware: it reports the adapter that
// adapter.txt beside it describes, so that tests and game developers can see
// what the program makes of any given adapter.
#include <dlfcn.h>

#include <string>
#include <vector>

#include "engine/RendererDescriptor.h"
#include "libs/base/FileRead.h"
#include "libs/renderer/FactsDescriptor.h"
#include "libs/renderer/scripted/AdapterFile.h"

namespace {

// Far above any hand-written adapter file; past it the file is not one.
constexpr std::size_t kMaxAdapterFileSize = 1024 * 1024;

// adapter.txt in the folder this library was loaded from.
std::string AdapterFilePath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&CreateRendererDescriptor), &info) == 0 || info.dli_fname == nullptr)
        return {};
    std::string path = info.dli_fname;
    const auto slash = path.rfind('/');
    path.erase(slash == std::string::npos ? 0 : slash + 1);
    return path + "adapter.txt";
}

scripted::Adapter LoadAdapter()
{
    const std::string path = AdapterFilePath();
    // A regular file of sane size only: a FIFO under the name must not hang
    // the program.
    std::vector<char> text;
    if (path.empty() || !base::ReadWholeFile(path.c_str(), kMaxAdapterFileSize, text))
        return scripted::DefaultAdapter();
    return scripted::ParseAdapter(std::string(text.begin(), text.end()));
}

class ScriptedDescriptor final : public renderer::FactsDescriptor {
public:
    explicit ScriptedDescriptor(scripted::Adapter adapter) : m_adapter(std::move(adapter)) {}

    bool Release() override
    {
        delete this;
        return true;
    }

private:
    const renderer::AdapterFacts& Facts() override { return m_adapter.facts; }
    std::vector<std::uint32_t> RefreshRates(std::int32_t width, std::int32_t height, bool bits32) override
    {
        const auto mode = m_adapter.rates.find(scripted::Mode{width, height, bits32});
        return mode == m_adapter.rates.end() ? std::vector<std::uint32_t>() : mode->second;
    }

    scripted::Adapter m_adapter;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) IRendererDescriptor* CreateRendererDescriptor()
{
    return new ScriptedDescriptor(LoadAdapter());
}
