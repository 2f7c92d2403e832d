// The settings file's bytes are held only while the engine parses them:
// a settings file may be as large as kMaxDataFileBytes, and detection and
// the dialog that follow need none of it.
#include <cstdlib>
#include <new>

#include "libs/engine/Factory.h"
#include "tests/support/GameFolderTest.h"

// Every allocation of this test program goes through here, so that the test
// sees when the one it watches is given back.
namespace {
const void* g_watched = nullptr;
bool g_watchedFreed = false;

void Forget(void* p)
{
    if (p != nullptr && p == g_watched) g_watchedFreed = true;
    std::free(p);
}
}  // namespace

void* operator new(std::size_t size)
{
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    Forget(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    Forget(p);
}

namespace {

// Takes note of the bytes it is handed and refuses them, so that detection
// runs after the parse; notes whether the bytes were still held when
// detection read the profile database.
class WatchingFactory : public CountingFactory {
public:
    WatchingFactory() : CountingFactory(engine::NewFactory()) {}
    IIniFile* ParseIni(const char* text, std::uint32_t) override
    {
        g_watched = text;
        g_watchedFreed = false;
        return nullptr;
    }
    IXmlDocument* ParseXml(const char* text, std::uint32_t size, std::uint32_t flags) override
    {
        if (g_watched != nullptr) heldDuringDetection = !g_watchedFreed;
        return CountingFactory::ParseXml(text, size, flags);
    }
    bool heldDuringDetection = false;
};

TEST_F(GameFolderTest, TheSettingsFilesBytesAreGivenBackOnceParsed)
{
    WriteConfig("[Video]\nXRes=1024\nYRes=768\n; " + std::string(4096, 'x') + "\n");
    WriteFile(DataFolder() / "profiles.xml", "<Profiles/>");
    WatchingFactory factory;
    FakeModules().factory = &factory;
    {
        CConfigData config;
        ASSERT_NE(g_watched, nullptr) << "the file never reached the engine";
        EXPECT_TRUE(g_watchedFreed);
    }
    EXPECT_EQ(factory.xmlDocumentsMade, 1) << "detection read no database";
    EXPECT_FALSE(factory.heldDuringDetection);
    g_watched = nullptr;
}

}  // namespace
