// The built D3D.dll as the program loads it: one exported function, and the
// sysfs root and id database redirected through the environment.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include "tests/renderer/FakeSysfs.h"
#include "tests/renderer/ScopedEnv.h"
#include "tests/renderer/TestPciIds.h"
#include "engine/RendererDescriptor.h"
#include "tests/support/FakeVulkanDrivers.h"
#include "tests/support/TempFolder.h"

namespace {

class Text : public IStringReceiver {
public:
    void Assign(const char* text) override { value = text; }
    std::string value;
};

TEST(RendererLibrary, ExportsOnlyTheDescriptorFunction)
{
    void* library = dlopen(CONFIG_SYSTEM_RENDERER_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    EXPECT_NE(dlsym(library, "CreateRendererDescriptor"), nullptr);
    EXPECT_EQ(dlsym(library, "_ZN8renderer19AntialiasLevelCountEj"), nullptr);
    dlclose(library);
}

TEST(RendererLibrary, DescribesTheMachineTheEnvironmentPointsAt)
{
    FakeSysfs amdgpu;
    amdgpu.AddPciDevice({"0000:03:00.0", 0x1002, 0x73ff, 0x030000, 1, 8ull << 30});
    amdgpu.AddDrmCard(0, "0000:03:00.0");
    const std::string ids = amdgpu.WriteFile("pci.ids", kTestPciIds).string();
    ScopedEnv root("CONFIG_RENDERER_SYSFS_ROOT", amdgpu.Root().c_str());
    ScopedEnv pciIds("CONFIG_RENDERER_PCI_IDS", ids.c_str());
    ScopedEnv noDriver("VK_DRIVER_FILES", "/nonexistent/no_icd.json");
    ScopedEnv noIcd("VK_ICD_FILENAMES", "/nonexistent/no_icd.json");
    TempFolder cache;
    ScopedEnv cacheHome("XDG_CACHE_HOME", cache.path().c_str());

    void* library = dlopen(CONFIG_SYSTEM_RENDERER_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto create = reinterpret_cast<CreateRendererDescriptorFn>(dlsym(library, "CreateRendererDescriptor"));
    ASSERT_NE(create, nullptr);
    IRendererDescriptor* renderer = create();
    ASSERT_NE(renderer, nullptr);

    EXPECT_EQ(renderer->GetVendorId(), 0x1002u);
    EXPECT_EQ(renderer->GetDeviceId(), 0x73ffu);
    Text description;
    renderer->GetDescription(&description);
    EXPECT_EQ(description.value, "Advanced Micro Devices, Inc. [AMD/ATI] Navi 23 [Radeon RX 6600/6600 XT/6600M]");
    EXPECT_EQ(renderer->GetVideoMemory(), 8192u);
    EXPECT_EQ(renderer->GetMaxAntialias(true), 1u);
    EXPECT_EQ(renderer->GetMaxAnisotropy(), 1u);
    EXPECT_FALSE(renderer->SupportsWaterReflections());
    EXPECT_TRUE(renderer->Release());
    dlclose(library);
}

// The helper is the one beside the library, whatever the current folder and
// PATH hold, and its answer is kept in the player's cache.
TEST(RendererLibrary, AsksTheHelperBesideItselfOnly)
{
    const std::string llvmpipe = LlvmpipeManifest();
    if (llvmpipe.empty()) GTEST_SKIP() << "mesa-vulkan-drivers (llvmpipe) is not installed";
    ScopedEnv driverFiles("VK_DRIVER_FILES", llvmpipe.c_str());
    TempFolder folder;
    ScopedEnv cacheHome("XDG_CACHE_HOME", (folder / "cache").c_str());
    const fs::path helperFolder = fs::path(CONFIG_VULKAN_PROBE).parent_path();
    ScopedEnv path("PATH", (helperFolder.string() + ":/usr/bin:/bin").c_str());
    fs::current_path(helperFolder);
    fs::create_directory(folder / "game");
    fs::copy_file(CONFIG_SYSTEM_RENDERER_FILE, folder / "game/D3D.dll");

    const auto description = [&] {
        void* library = dlopen((folder / "game/D3D.dll").c_str(), RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(library, nullptr) << dlerror();
        if (!library) return std::string("not loaded");
        auto create = reinterpret_cast<CreateRendererDescriptorFn>(dlsym(library, "CreateRendererDescriptor"));
        IRendererDescriptor* renderer = create();
        Text text;
        renderer->GetDescription(&text);
        renderer->Release();
        dlclose(library);
        return text.value;
    };
    EXPECT_EQ(description(), "");
    EXPECT_FALSE(fs::exists(folder / "cache/quillfen-config/vulkan-devices")) << "no answer, nothing kept";

    fs::copy_file(CONFIG_VULKAN_PROBE, folder / "game/vulkan-probe");
    EXPECT_TRUE(description().starts_with("llvmpipe"));
    EXPECT_TRUE(fs::exists(folder / "cache/quillfen-config/vulkan-devices"));
}

}  // namespace
