// The cached Vulkan answer: used only under exactly the fingerprint it was
// stored with, which every input that can change the answer moves; a
// damaged, foreign or unwritable cache costs the probe and nothing else.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "tests/renderer/FakeSysfs.h"
#include "tests/renderer/ScopedEnv.h"
#include "tests/renderer/TestDevices.h"
#include "libs/renderer/system/vulkan/VulkanAnswer.h"
#include "libs/renderer/system/vulkan/VulkanCache.h"
#include "libs/renderer/system/vulkan/VulkanFingerprint.h"
#include "libs/renderer/system/vulkan/VulkanSource.h"
#include "tests/support/FileRights.h"
#include "tests/support/TempFolder.h"

namespace renderer {
namespace {

// A machine of its own: a sysfs tree, driver and layer folders, an environment.
class FakeMachine {
public:
    FakeMachine()
    {
        fs::create_directories(folder / "share/vulkan/icd.d");
        fs::create_directories(folder / "share/vulkan/implicit_layer.d");
        fs::create_directories(folder / "lib");
        fs::create_directories(folder / "dev/dri");
        fs::create_directories(folder / "etc/vulkan/icd.d");
        fs::create_directories(folder / "etc/glvnd/egl_vendor.d");
        sys.AddPciDevice({"0000:01:00.0", 0x10de, 0x2504, 0x030000, 1, 0});
        WriteFile(folder / "dev/dri/card0", "");
        WriteFile(folder / "dev/dri/renderD128", "");
        fs::permissions(folder / "dev/dri/renderD128", fs::perms::owner_read | fs::perms::owner_write |
                                                           fs::perms::group_read | fs::perms::group_write);
        WriteFile(folder / "lib/libdriver.so", "driver");
        WriteFile(folder / "share/vulkan/icd.d/driver.json",
                  R"({"ICD": {"library_path": ")" + (folder / "lib/libdriver.so").string() + R"("}})");
        sources.sysfsRoot = sys.Root();
        sources.deviceNodes = folder / "dev/dri";
        sources.systemConfig = folder / "etc";
        sources.kernelRelease = "6.1.0-13-amd64";
        sources.userId = 1000;
        sources.groupId = 1000;
        sources.groups = {24, 1000};
        sources.environment = {"HOME=/nonexistent", "XDG_CONFIG_DIRS=/nonexistent",
                               "XDG_DATA_DIRS=" + (folder / "share").string(), "LANG=ru_RU.UTF-8"};
    }

    std::string Fingerprint() const { return VulkanFingerprint(sources); }

    TempFolder folder;
    FakeSysfs sys;
    FingerprintSources sources;
};

// Moves a file's modification time one second on, leaving its size alone.
void Touch(const fs::path& file)
{
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(1));
}

TEST(VulkanFingerprint, MovesWithEveryInputThatCanChangeTheAnswer)
{
    const struct {
        const char* change;
        std::function<void(FakeMachine&)> apply;
    } cases[] = {
        {"kernel release", [](FakeMachine& m) { m.sources.kernelRelease = "6.1.0-18-amd64"; }},
        {"another display device",
         [](FakeMachine& m) {
             m.sys.AddPciDevice({"0000:00:02.0", 0x8086, 0x3e92, 0x030000, 0, 0});
         }},
        {"driver manifest rewritten", [](FakeMachine& m) { Touch(m.folder / "share/vulkan/icd.d/driver.json"); }},
        {"driver manifest added",
         [](FakeMachine& m) { WriteFile(m.folder / "share/vulkan/icd.d/other.json", "{}"); }},
        {"driver library updated, same size", [](FakeMachine& m) { Touch(m.folder / "lib/libdriver.so"); }},
        {"driver library grown", [](FakeMachine& m) { WriteFile(m.folder / "lib/libdriver.so", "driver 2"); }},
        {"implicit layer added",
         [](FakeMachine& m) { WriteFile(m.folder / "share/vulkan/implicit_layer.d/select.json", "{}"); }},
        {"VK_DRIVER_FILES", [](FakeMachine& m) { m.sources.environment.push_back("VK_DRIVER_FILES=/a.json"); }},
        {"VK_ICD_FILENAMES", [](FakeMachine& m) { m.sources.environment.push_back("VK_ICD_FILENAMES=/a.json"); }},
        {"VK_ADD_DRIVER_FILES",
         [](FakeMachine& m) { m.sources.environment.push_back("VK_ADD_DRIVER_FILES=/a.json"); }},
        {"VK_LOADER_DRIVERS_SELECT",
         [](FakeMachine& m) { m.sources.environment.push_back("VK_LOADER_DRIVERS_SELECT=*lvp*"); }},
        {"MESA_VK_DEVICE_SELECT",
         [](FakeMachine& m) { m.sources.environment.push_back("MESA_VK_DEVICE_SELECT=10de:2504"); }},
        {"driver folders moved", [](FakeMachine& m) { m.sources.environment[2] = "XDG_DATA_DIRS=/usr/share"; }},
        {"LD_LIBRARY_PATH", [](FakeMachine& m) { m.sources.environment.push_back("LD_LIBRARY_PATH=/opt/lib"); }},
        // The player's choice of GPU (GpuSelection) and NVIDIA's offload.
        {"DRI_PRIME", [](FakeMachine& m) { m.sources.environment.push_back("DRI_PRIME=1"); }},
        {"__NV_PRIME_RENDER_OFFLOAD",
         [](FakeMachine& m) { m.sources.environment.push_back("__NV_PRIME_RENDER_OFFLOAD=1"); }},
        {"__VK_LAYER_NV_optimus",
         [](FakeMachine& m) { m.sources.environment.push_back("__VK_LAYER_NV_optimus=NVIDIA_only"); }},
        {"__GLX_VENDOR_LIBRARY_NAME",
         [](FakeMachine& m) { m.sources.environment.push_back("__GLX_VENDOR_LIBRARY_NAME=nvidia"); }},
        // The user's own driver and layer folders are under the home folder.
        {"HOME", [](FakeMachine& m) { m.sources.environment[0] = "HOME=/home/other"; }},
        {"EGL vendor added to the system's configuration",
         [](FakeMachine& m) { WriteFile(m.folder / "etc/glvnd/egl_vendor.d/10_nvidia.json", "{}"); }},
        {"driver manifest added to the system's configuration",
         [](FakeMachine& m) { WriteFile(m.folder / "etc/vulkan/icd.d/nvidia_icd.json", "{}"); }},
        // What decides whether a driver can use its device.
        {"the player joined a group", [](FakeMachine& m) { m.sources.groups.push_back(105); }},
        {"kernel driver bound to the display device",
         [](FakeMachine& m) { m.sys.BindDriver("0000:01:00.0", "nvidia"); }},
        {"render node opened to everyone",
         [](FakeMachine& m) { fs::permissions(m.folder / "dev/dri/renderD128", fs::perms::all); }},
        {"render node appeared", [](FakeMachine& m) { WriteFile(m.folder / "dev/dri/renderD129", ""); }},
        {"driver library's mode changed",
         [](FakeMachine& m) {
             fs::permissions(m.folder / "lib/libdriver.so", fs::perms::owner_read | fs::perms::owner_write);
         }},
    };
    for (const auto& c : cases) {
        FakeMachine machine;
        const std::string before = machine.Fingerprint();
        EXPECT_EQ(machine.Fingerprint(), before) << c.change << ": not stable";
        c.apply(machine);
        EXPECT_NE(machine.Fingerprint(), before) << c.change;
    }

    FakeMachine machine;
    const std::string before = machine.Fingerprint();
    machine.sources.environment.push_back("LC_ALL=C");
    EXPECT_EQ(machine.Fingerprint(), before) << "a variable no driver reads";
    EXPECT_NE(before.find("format " + std::to_string(kVulkanAnswerVersion) + "\n"), std::string::npos);
}

// The fingerprint of `sources` as the player `user` (not root) computes it,
// in a child process that has become that user.
std::string FingerprintAs(uid_t user, const FingerprintSources& sources)
{
    int out[2];
    if (pipe(out) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        if (setgroups(0, nullptr) != 0 || setgid(user) != 0 || setuid(user) != 0) _exit(1);
        const std::string text = VulkanFingerprint(sources);
        _exit(write(out[1], text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 1);
    }
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "child failed";
}

// A desktop session hands the player the render node by an ACL entry, which
// leaves the node's mode as it was: the kernel's own access answer moves.
TEST(VulkanFingerprint, MovesWhenAnAclGrantsTheRenderNode)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another player";
    const uid_t player = 65534;
    FakeMachine machine;
    fs::permissions(machine.folder.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                               fs::perms::others_read | fs::perms::others_exec);
    const fs::path node = machine.folder / "dev/dri/renderD128";
    machine.sources.userId = player;
    machine.sources.groupId = player;
    machine.sources.groups = {};
    const std::string before = FingerprintAs(player, machine.sources);
    ASSERT_NE(before.find("node " + node.string() + " 660 0 0 -\n"), std::string::npos) << before;
    if (!SetAcl(node, "u::rw-,u:65534:rw-,g::rw-,m::rw-,o::---")) GTEST_SKIP() << "no ACLs on this file system";
    ASSERT_EQ(StatusOf(node).st_mode & 07777, 0660u);
    const std::string after = FingerprintAs(player, machine.sources);
    EXPECT_NE(after, before);
    EXPECT_NE(after.find("node " + node.string() + " 660 0 0 rw\n"), std::string::npos) << after;
}

// Each file is one the loader reads on that machine, so an update of it
// must move the fingerprint.
TEST(VulkanFingerprint, StampsEveryDriverFileTheLoaderWouldRead)
{
    const struct {
        const char* file;
        std::function<void(FakeMachine&)> setUp;
        fs::path touched;
    } cases[] = {
        {"a search folder's manifest while VK_DRIVER_FILES is set but empty",
         [](FakeMachine& m) { m.sources.environment.push_back("VK_DRIVER_FILES="); },
         "share/vulkan/icd.d/driver.json"},
        {"a manifest VK_ICD_FILENAMES names outside the search folders",
         [](FakeMachine& m) {
             fs::create_directory(m.folder / "elsewhere");
             WriteFile(m.folder / "elsewhere/driver.json", "{}");
             m.sources.environment.push_back("VK_ICD_FILENAMES=" + (m.folder / "elsewhere/driver.json").string());
         },
         "elsewhere/driver.json"},
        {"a driver library named relative to its manifest",
         [](FakeMachine& m) {
             WriteFile(m.folder / "share/vulkan/icd.d/driver.json",
                       R"({"ICD": {"library_path": "../../../lib/libdriver.so"}})");
         },
         "lib/libdriver.so"},
    };
    for (const auto& c : cases) {
        FakeMachine machine;
        c.setUp(machine);
        const std::string before = machine.Fingerprint();
        Touch(machine.folder.path() / c.touched);
        EXPECT_NE(machine.Fingerprint(), before) << c.file;
    }
}

TEST(VulkanFingerprint, DriverNamedByFileNameIsLookedForOnTheLibraryPath)
{
    FakeMachine machine;
    WriteFile(machine.folder / "share/vulkan/icd.d/driver.json",
              R"({ "file_format_version" : "1.0.0", "ICD" : { "library_path" : "libbare_driver.so" } })");
    WriteFile(machine.folder / "lib/libbare_driver.so", "bare");
    machine.sources.environment.push_back("LD_LIBRARY_PATH=" + (machine.folder / "lib").string());
    const std::string before = machine.Fingerprint();
    EXPECT_NE(before.find((machine.folder / "lib/libbare_driver.so").string()), std::string::npos) << before;
    Touch(machine.folder / "lib/libbare_driver.so");
    EXPECT_NE(machine.Fingerprint(), before);
}

TEST(ManifestLibraryPath, TheStringWithItsEscapesUndone)
{
    EXPECT_EQ(ManifestLibraryPath(R"({"ICD":{"library_path":"\/usr\/lib\/libvulkan_lvp.so"}})"),
              "/usr/lib/libvulkan_lvp.so");
    EXPECT_EQ(ManifestLibraryPath(R"({"ICD": {"library_path" :  "a \"b\".so"}})"), "a \"b\".so");
    for (const char* broken : {"", "{}", R"({"library_path": 5})", R"({"library_path": "never ends)"})
        EXPECT_EQ(ManifestLibraryPath(broken), "") << broken;
}

TEST(VulkanCache, HitOnlyUnderTheSameFingerprint)
{
    TempFolder folder;
    const VulkanCache cache(folder / "cache/quillfen-config/vulkan-devices");
    EXPECT_EQ(cache.Load("fingerprint\n"), std::nullopt) << "missing";
    cache.Store("fingerprint\n", "answer\n");
    EXPECT_EQ(cache.Load("fingerprint\n"), "answer\n");
    EXPECT_EQ(cache.Load("fingerprint 2\n"), std::nullopt);
    EXPECT_EQ(cache.Load("fingerprint"), std::nullopt) << "a prefix of the stored one";
    EXPECT_EQ(Entries(folder / "cache/quillfen-config"), std::vector<std::string>{"vulkan-devices"});
}

TEST(VulkanCache, DamagedOrForeignFilesAreMisses)
{
    const std::string fingerprint = "kernel 6.1\n";
    const struct {
        const char* file;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"another layout", "vulkan-cache 2\nfingerprint 11\nkernel 6.1\nanswer"},
        {"cut inside the fingerprint", "vulkan-cache 1\nfingerprint 11\nkernel"},
        {"length not a number", "vulkan-cache 1\nfingerprint 1x\nkernel 6.1\nanswer"},
        {"length wrong", "vulkan-cache 1\nfingerprint 12\nkernel 6.1\nanswer"},
        {"no length line end", "vulkan-cache 1\nfingerprint 11"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        WriteFile(folder / "vulkan-devices", c.text);
        EXPECT_EQ(VulkanCache(folder / "vulkan-devices").Load(fingerprint), std::nullopt) << c.file;
    }

    TempFolder folder;
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(VulkanCache(folder / "fifo").Load(fingerprint), std::nullopt) << "a FIFO must not block";
    fs::create_directory(folder / "folder");
    EXPECT_EQ(VulkanCache(folder / "folder").Load(fingerprint), std::nullopt);
}

TEST(VulkanCache, UnwritablePlaceIsLeftAsItWas)
{
    TempFolder folder;
    WriteFile(folder / "not-a-folder", "x");
    const VulkanCache cache(folder / "not-a-folder/vulkan-devices");
    cache.Store("fingerprint\n", "answer\n");
    EXPECT_EQ(cache.Load("fingerprint\n"), std::nullopt);
    EXPECT_EQ(ReadFile(folder / "not-a-folder"), "x");
}

TEST(VulkanCache, InTheCacheFolderOfTheXdgRulesNeverTheCurrentFolder)
{
    const struct {
        const char* xdgCacheHome;
        const char* home;
        fs::path file;
    } cases[] = {
        {"/var/cache/player", "/home/player", "/var/cache/player/quillfen-config/vulkan-devices"},
        {nullptr, "/home/player", "/home/player/.cache/quillfen-config/vulkan-devices"},
        {"", "/home/player", "/home/player/.cache/quillfen-config/vulkan-devices"},
        // A relative folder means nothing to the XDG rules; taken, it would be
        // the current folder's.
        {"cache", "/home/player", "/home/player/.cache/quillfen-config/vulkan-devices"},
        {"cache", "home", ""},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        ScopedEnv cache("XDG_CACHE_HOME", c.xdgCacheHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DefaultVulkanCacheFile(), c.file)
            << "XDG_CACHE_HOME " << (c.xdgCacheHome ? c.xdgCacheHome : "unset") << ", HOME "
            << (c.home ? c.home : "unset");
    }
}

// The helper's answer stored on a miss and read back on the next start,
// which then runs no helper at all.
// A helper that answers with the file `answerFile` and counts its runs, and
// a cache of its own.
class CachingMachine {
public:
    CachingMachine()
    {
        WriteFile(answerFile, FormatVulkanAnswer({device}));
        WriteFile(helper, "#!/bin/sh\necho run >> '" + runs.string() + "'\ncat '" + answerFile.string() + "'\n");
        fs::permissions(helper, fs::perms::owner_all);
        settings.helper = helper;
        settings.cacheFile = folder / "cache/vulkan-devices";
        settings.sysfsRoot = sys.Root();
    }

    std::size_t Runs() const
    {
        const std::string text = fs::exists(runs) ? ReadFile(runs) : "";
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    }

    const std::vector<VulkanDevice>& Devices(VulkanSource& source) const { return source.Devices(); }

    std::vector<std::string> Names(VulkanSource& source) const
    {
        std::vector<std::string> names;
        for (const VulkanDevice& d : Devices(source))
            names.push_back(d.name);
        return names;
    }

    TempFolder folder;
    FakeSysfs sys;
    const fs::path helper = folder / "vulkan-probe";
    const fs::path answerFile = folder / "answer";
    const fs::path runs = folder / "runs";
    const VulkanDevice device = [] {
        VulkanDevice gpu;
        gpu.name = "Fake GPU";
        gpu.vendorId = 0x10de;
        return gpu;
    }();
    VulkanSourceSettings settings;
};

class CachedSource : public ::testing::Test, protected CachingMachine {};

TEST_F(CachedSource, MissAsksTheHelperAndALaterStartDoesNot)
{
    VulkanSource first(settings);
    EXPECT_EQ(Names(first), std::vector<std::string>{"Fake GPU"});
    EXPECT_FALSE(first.FromCache());

    VulkanSource second(settings);
    EXPECT_TRUE(second.FromCache());
    EXPECT_EQ(Names(second), std::vector<std::string>{"Fake GPU"});
    EXPECT_EQ(Runs(), 1u);

    // Another driver list: the old answer no longer counts.
    ScopedEnv drivers("VK_DRIVER_FILES", (folder / "other.json").c_str());
    VulkanSource third(settings);
    EXPECT_FALSE(third.FromCache());
    EXPECT_EQ(Names(third), std::vector<std::string>{"Fake GPU"});
    EXPECT_EQ(Runs(), 2u);
}

TEST_F(CachedSource, FailedProbeIsNotKeptAndDamagedEntryIsProbedAgain)
{
    WriteFile(answerFile, "vulkan-devices 2\ndevice\n");  // cut short
    VulkanSource failed(settings);
    EXPECT_TRUE(Devices(failed).empty());
    EXPECT_FALSE(fs::exists(settings.cacheFile));

    WriteFile(answerFile, FormatVulkanAnswer({device}));
    VulkanSource filled(settings);
    Devices(filled);
    // An entry under the right fingerprint whose answer is damaged.
    std::string text = ReadFile(settings.cacheFile);
    text.resize(text.size() - 4);
    WriteFile(settings.cacheFile, text);
    VulkanSource repaired(settings);
    EXPECT_FALSE(repaired.FromCache());
    EXPECT_EQ(Names(repaired), std::vector<std::string>{"Fake GPU"});
    EXPECT_EQ(Runs(), 3u);
    EXPECT_TRUE(VulkanSource(settings).FromCache());
}

// A source started early is the one the next source of the same settings
// is: its helper's answer, with no second helper. One started for other
// settings is of no use to it.
TEST_F(CachedSource, ASourceStartedEarlyIsTakenBySettingsAlike)
{
    VulkanSource::StartEarly(settings);
    // Its helper has been at work meanwhile.
    for (int i = 0; i < 1000 && Runs() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(Runs(), 1u);
    VulkanSource taken = VulkanSource::Take(settings);
    EXPECT_EQ(Names(taken), std::vector<std::string>{"Fake GPU"});
    EXPECT_FALSE(taken.FromCache());
    EXPECT_EQ(Runs(), 1u);

    // The cache now holds the answer; a source started for another cache
    // (which holds none) is not the one these settings read.
    VulkanSourceSettings other = settings;
    other.cacheFile = folder / "other-cache/vulkan-devices";
    VulkanSource::StartEarly(other);
    EXPECT_TRUE(VulkanSource::Take(settings).FromCache());
}

// An answer that lists devices is the machine's answer, whichever GPU drives
// the display: prime-run's NVIDIA-only list, and lavapipe beside a card
// without a Vulkan driver, are kept like any other; only a list without a
// device is asked again.
TEST(CachedAnswer, KeptWheneverItListsDevices)
{
    const struct {
        const char* answer;
        std::vector<VulkanDevice> devices;
        bool kept;
    } cases[] = {
        {"the adapter's own device", {kLlvmpipeVk, kNvidiaVk}, true},
        {"only a device that is not the display adapter's", {kLlvmpipeVk}, true},
        {"prime-run: the discrete GPU only", {kNvidiaLaptopVk}, true},
        {"no device", {}, false},
    };
    for (const auto& c : cases) {
        CachingMachine machine;
        machine.sys.AddPciDevice(kIntel);
        machine.sys.AddDrmCard(0, kIntel.address);
        WriteFile(machine.answerFile, FormatVulkanAnswer(c.devices));
        VulkanSource first(machine.settings);
        EXPECT_EQ(machine.Devices(first), c.devices) << c.answer;
        VulkanSource second(machine.settings);
        EXPECT_EQ(second.FromCache(), c.kept) << c.answer;
        EXPECT_EQ(machine.Devices(second), c.devices) << c.answer;
    }
}

// A start under prime-run, or with DRI_PRIME, never takes a plain start's
// answer, nor the other way round.
TEST_F(CachedSource, FollowsThePlayersChoiceOfGpu)
{
    VulkanSource plain(settings);
    Devices(plain);
    {
        ScopedEnv offload("__NV_PRIME_RENDER_OFFLOAD", "1");
        ScopedEnv layer("__VK_LAYER_NV_optimus", "NVIDIA_only");
        ScopedEnv glx("__GLX_VENDOR_LIBRARY_NAME", "nvidia");
        VulkanSource primeRun(settings);
        EXPECT_FALSE(primeRun.FromCache());
        Devices(primeRun);
        EXPECT_TRUE(VulkanSource(settings).FromCache());
    }
    {
        ScopedEnv prime("DRI_PRIME", "1");
        VulkanSource primed(settings);
        EXPECT_FALSE(primed.FromCache());
        Devices(primed);
    }
    VulkanSource plainAgain(settings);
    EXPECT_FALSE(plainAgain.FromCache()) << "the plain start's answer was replaced";
    Devices(plainAgain);
    EXPECT_EQ(Runs(), 4u);
}

}  // namespace
}  // namespace renderer
