#include <unistd.h>

#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "platform/sys/Module.h"
#include "tests/support/TempFolder.h"

namespace {

using AnswerFn = int (*)();

fs::path ExecutableFolder()
{
    return fs::read_symlink("/proc/self/exe").parent_path();
}

TEST(Module, LoadsFromTheExecutablesFolderWhateverTheCurrentFolder)
{
    TempFolder temp;
    fs::current_path(temp.path());
    HMODULE module = LoadLibraryA("TestModule.dll");
    ASSERT_NE(module, nullptr);

    // Decorated and plain names find the same export.
    auto decorated = reinterpret_cast<AnswerFn>(GetProcAddress(module, "_TestModuleAnswer@0"));
    auto plain = reinterpret_cast<AnswerFn>(GetProcAddress(module, "TestModuleAnswer"));
    ASSERT_NE(decorated, nullptr);
    EXPECT_EQ(decorated, plain);
    EXPECT_EQ(decorated(), 42);

    for (const char* missing : {"_Missing@0", "_TestModuleAnswer@x", "TestModuleAnswer@0"})
        EXPECT_EQ(GetProcAddress(module, missing), nullptr) << missing;
    EXPECT_TRUE(FreeLibrary(module));
}

TEST(Module, NeverLoadsFromTheCurrentFolderOrAPath)
{
    TempFolder temp;
    fs::copy_file(ExecutableFolder() / "TestModule.dll", temp / "OnlyHere.dll");
    fs::current_path(temp.path());

    EXPECT_EQ(LoadLibraryA("OnlyHere.dll"), nullptr);
    EXPECT_EQ(LoadLibraryA("./OnlyHere.dll"), nullptr);
    EXPECT_EQ(LoadLibraryA((temp / "OnlyHere.dll").c_str()), nullptr);
    EXPECT_EQ(LoadLibraryA(("../" + ExecutableFolder().filename().string() + "/TestModule.dll").c_str()), nullptr);
    EXPECT_EQ(LoadLibraryA(""), nullptr);
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
    EXPECT_EQ(LoadLibraryA("NoSuchModule.dll"), nullptr);
}

TEST(Module, NullHandlesAreRefused)
{
    EXPECT_EQ(GetProcAddress(nullptr, "_TestModuleAnswer@0"), nullptr);
    EXPECT_FALSE(FreeLibrary(nullptr));
}

}  // namespace
