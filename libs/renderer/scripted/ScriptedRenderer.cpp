// A renderer library that drives no hardware: it reports the adapter that
// adapter.txt beside it describes, so that tests and game developers can see
// what the program makes of any given adapter.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "engine/RendererDescriptor.h"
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

// The whole file, when it is a regular file of sane size. The library stands
// on its own, so it reads the file itself; O_NONBLOCK keeps a FIFO under the
// name from hanging the program.
std::optional<std::string> ReadSmallFile(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> text;
    struct stat status {};
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size >= 0 &&
        static_cast<std::size_t>(status.st_size) <= kMaxAdapterFileSize) {
        std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            done += static_cast<std::size_t>(got);
        }
        if (done == bytes.size()) text = std::move(bytes);
    }
    close(fd);
    return text;
}

scripted::Adapter LoadAdapter()
{
    const std::string path = AdapterFilePath();
    const auto text = path.empty() ? std::nullopt : ReadSmallFile(path);
    return text ? scripted::ParseAdapter(*text) : scripted::DefaultAdapter();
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
