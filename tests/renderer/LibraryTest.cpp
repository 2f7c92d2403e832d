// The built D3D.dll as the program loads it: one exported function, and the
// sysfs root and id database redirected through the environment.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include "FakeSysfs.h"
#include "ScopedEnv.h"
#include "TestPciIds.h"
#include "engine/RendererDescriptor.h"

namespace {

class Text : public IStringReceiver {
public:
    void Assign(const char* text) override { value = text; }
    std::string value;
};

TEST(RendererLibrary, ExportsOnlyTheDescriptorFunction) {
    void* library = dlopen(CONFIG_SYSTEM_RENDERER_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    EXPECT_NE(dlsym(library, "CreateRendererDescriptor"), nullptr);
    EXPECT_EQ(dlsym(library, "_ZN8renderer19AntialiasLevelCountEj"), nullptr);
    dlclose(library);
}

TEST(RendererLibrary, DescribesTheMachineTheEnvironmentPointsAt) {
    FakeSysfs amdgpu;
    amdgpu.AddPciDevice({"0000:03:00.0", 0x1002, 0x73ff, 0x030000, 1, 8ull << 30});
    amdgpu.AddDrmCard(0, "0000:03:00.0");
    const std::string ids = amdgpu.WriteFile("pci.ids", kTestPciIds).string();
    ScopedEnv root("CONFIG_RENDERER_SYSFS_ROOT", amdgpu.Root().c_str());
    ScopedEnv pciIds("CONFIG_RENDERER_PCI_IDS", ids.c_str());
    ScopedEnv noDriver("VK_DRIVER_FILES", "/nonexistent/no_icd.json");
    ScopedEnv noIcd("VK_ICD_FILENAMES", "/nonexistent/no_icd.json");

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

}  // namespace
