// Vulkan asked in a process of its own: whatever the helper does (answers,
// fails, dies, hangs, floods), the caller gets an answer or the same nothing
// a machine without Vulkan gives, in bounded time, and no process is left.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "tests/renderer/FakeSysfs.h"
#include "tests/renderer/ScopedEnv.h"
#include "libs/renderer/system/vulkan/HelperProcess.h"
#include "libs/renderer/system/SystemProbe.h"
#include "tests/support/FakeVulkanDrivers.h"
#include "tests/support/TempFolder.h"

namespace renderer {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

fs::path Script(const TempFolder& folder, const std::string& body)
{
    const fs::path file = folder / "helper.sh";
    WriteFile(file, "#!/bin/sh\n" + body + "\n");
    fs::permissions(file, fs::perms::owner_all);
    return file;
}

// This process's error output sent to a file for the object's lifetime.
class CapturedErrors {
public:
    explicit CapturedErrors(const fs::path& file) : m_saved(dup(STDERR_FILENO))
    {
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDERR_FILENO);
        close(fd);
    }
    ~CapturedErrors()
    {
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
    }

private:
    int m_saved;
};

TEST(HelperProcess, OnlyAWholeAnswerAndAZeroExitCount)
{
    const struct {
        const char* helper;
        std::string body;
        std::optional<std::string> output;
    } cases[] = {
        {"answers", "printf 'answer %s\\n' \"$1\"", "answer 5\n"},
        {"answers nothing", "exit 0", ""},
        {"exits non-zero", "printf 'answer\\n'; exit 3", std::nullopt},
        {"dies by a signal", "printf 'half'; kill -SEGV $$", std::nullopt},
        {"never answers", "exec sleep 30", std::nullopt},
        {"closes its output and stays", "exec >&-; exec sleep 30", std::nullopt},
        {"says as much as it may", "exec head -c 65536 /dev/zero", std::string(65536, '\0')},
        {"says one byte too much", "exec head -c 65537 /dev/zero", std::nullopt},
        {"writes to its error output", "echo noise >&2; printf 'answer\\n'", "answer\n"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const auto start = Clock::now();
        {
            CapturedErrors errors(folder / "terminal");
            HelperProcess helper(Script(folder, c.body), {"5"}, 700ms);
            EXPECT_EQ(helper.Output(64 * 1024), c.output) << c.helper;
        }
        EXPECT_LT(Clock::now() - start, 3s) << c.helper;
        EXPECT_EQ(ReadFile(folder / "terminal"), "") << c.helper;
        EXPECT_TRUE(ChildProcesses().empty()) << c.helper << ": the helper was not reaped";
    }
}

// A helper that closes its output with a whole answer has answered, whether
// or not it has ended, and however it ends; a text short of whole still
// waits for the helper's end (and its status). "Whole" here: ends with
// "end". The helper, taken or not, is gone once the object is.
TEST(HelperProcess, AWholeAnswerIsTakenWhenTheOutputCloses)
{
    const auto whole = [](const std::string& text) { return text.size() >= 4 && text.ends_with("end\n"); };
    const struct {
        const char* helper;
        std::string body;
        std::optional<std::string> output;
    } cases[] = {
        {"closes its output and stays", "printf 'answer\\nend\\n'; exec >&-; exec sleep 30", "answer\nend\n"},
        {"then exits non-zero", "printf 'answer\\nend\\n'; exec >&-; exit 3", "answer\nend\n"},
        {"then dies by a signal", "printf 'answer\\nend\\n'; exec >&-; kill -SEGV $$", "answer\nend\n"},
        {"ends with a whole answer", "printf 'answer\\nend\\n'", "answer\nend\n"},
        {"closes it short of whole and stays", "printf 'answer\\n'; exec >&-; exec sleep 30", std::nullopt},
        {"ends short of whole, non-zero", "printf 'answer\\n'; exit 3", std::nullopt},
        {"ends short of whole", "printf 'answer\\n'", "answer\n"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const auto start = Clock::now();
        {
            HelperProcess helper(Script(folder, c.body), {"5"}, 700ms);
            EXPECT_EQ(helper.Output(64 * 1024, whole), c.output) << c.helper;
        }
        EXPECT_LT(Clock::now() - start, 3s) << c.helper;
        EXPECT_TRUE(ChildProcesses().empty()) << c.helper << ": the helper was not reaped";
    }
}

// A descriptor the caller opened without close-on-exec (a file, a socket of
// the program's) is not the helper's to keep open or write into.
TEST(HelperProcess, TheCallersDescriptorsStayWithTheCaller)
{
    TempFolder folder;
    const int leaked = 42;
    ASSERT_EQ(dup2(STDIN_FILENO, leaked), leaked);
    HelperProcess helper(Script(folder, "[ -e /proc/$$/fd/42 ] && echo open || echo closed"), {"5"}, 2s);
    EXPECT_EQ(helper.Output(1024), "closed\n");
    close(leaked);
}

// Whether process `pid` is still alive (a zombie is not) a while after it
// was sent SIGKILL, which takes effect once the process is next scheduled.
bool StaysAlive(pid_t pid)
{
    const auto alive = [pid] {
        std::string stat;
        std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/stat"), stat);
        const std::size_t close = stat.rfind(')');
        return close != std::string::npos && stat.compare(close + 1, 3, " Z ") != 0;
    };
    for (const auto until = Clock::now() + 5s; Clock::now() < until; std::this_thread::sleep_for(10ms))
        if (!alive()) return false;
    return true;
}

// The answer is complete once the helper has ended, whoever else still holds
// its output open: a child of a driver's, say, that lives on.
TEST(HelperProcess, AChildHoldingTheOutputIsNotWaitedForAndEndsWithTheHelper)
{
    TempFolder folder;
    HelperProcess helper(
        Script(folder, "sleep 30 & echo $! > '" + (folder / "child").string() + "'; printf 'answer\\n'"), {"5"},
        10s);
    EXPECT_EQ(helper.Output(1024), "answer\n");
    const pid_t child = std::stoi(ReadFile(folder / "child"));
    EXPECT_FALSE(StaysAlive(child)) << "the helper's child was left running";
}

// The ignored disposition survives exec, so a launcher that ignores SIGCHLD
// hands it to the program: the kernel then reaps the helper itself.
class IgnoredSigchld {
public:
    IgnoredSigchld()
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGCHLD, &ignore, &m_saved);
    }
    ~IgnoredSigchld() { sigaction(SIGCHLD, &m_saved, nullptr); }

private:
    struct sigaction m_saved {};
};

TEST(HelperProcess, AProgramThatIgnoresSigchldStillGetsTheAnswer)
{
    IgnoredSigchld ignored;
    TempFolder folder;
    EXPECT_EQ(HelperProcess(Script(folder, "printf 'answer\\n'"), {"5"}, 10s).Output(1024), "answer\n");
    EXPECT_EQ(HelperProcess(Script(folder, "exec sleep 30"), {"5"}, 300ms).Output(1024), std::nullopt);
    EXPECT_TRUE(ChildProcesses().empty());
}

TEST(HelperProcess, MissingProgramOrLeftRunningLeavesNothingBehind)
{
    EXPECT_EQ(HelperProcess("/nonexistent/vulkan-probe", {"5"}, 1s).Output(1024), std::nullopt);
    EXPECT_EQ(HelperProcess("vulkan-probe", {"5"}, 1s).Output(1024), std::nullopt);  // never from PATH
    EXPECT_TRUE(ChildProcesses().empty());

    TempFolder folder;
    {
        HelperProcess running(Script(folder, "exec sleep 30"), {"5"}, 10s);
        EXPECT_EQ(ChildProcesses().size(), 1u);
    }
    EXPECT_TRUE(ChildProcesses().empty());
}

// The installed helper with drivers that misbehave as the loader opens them.
class MisbehavingDriver : public ::testing::Test {
protected:
    AdapterFacts AskWith(const std::vector<std::string>& manifests, std::chrono::milliseconds bound)
    {
        ScopedEnv driverFiles("VK_DRIVER_FILES", DriverFileList(manifests).c_str());
        ScopedEnv icdFileNames("VK_ICD_FILENAMES", nullptr);
        ScopedEnv addDriverFiles("VK_ADD_DRIVER_FILES", nullptr);
        ProbeSources sources;
        sources.sysfsRoot = noDisplayAdapter.Root();
        sources.vulkanHelper = CONFIG_VULKAN_PROBE;
        sources.vulkanBound = bound;
        SystemProbe probe(sources);
        return probe.Adapter();
    }

    FakeSysfs noDisplayAdapter;
    TempFolder drivers;
};

TEST_F(MisbehavingDriver, CrashOrHangGivesTheAnswersOfAMachineWithoutVulkan)
{
    const AdapterFacts withoutVulkan{};
    for (FakeDriver driver : {FakeDriver::Crashes, FakeDriver::Hangs}) {
        const auto start = Clock::now();
        EXPECT_EQ(AskWith({WriteFakeDriverManifest(drivers.path(), driver)}, 1500ms), withoutVulkan);
        EXPECT_LT(Clock::now() - start, 4s);
        EXPECT_TRUE(ChildProcesses().empty());
    }
}

TEST_F(MisbehavingDriver, SlowDriverBesideLlvmpipeStillAnswersWithinTheBound)
{
    const std::string llvmpipe = LlvmpipeManifest();
    if (llvmpipe.empty()) GTEST_SKIP() << "mesa-vulkan-drivers (llvmpipe) is not installed";
    const AdapterFacts facts =
        AskWith({WriteFakeDriverManifest(drivers.path(), FakeDriver::IsSlow), llvmpipe}, kHelperBound);
    EXPECT_TRUE(facts.description.starts_with("llvmpipe")) << facts.description;
    EXPECT_TRUE(facts.waterReflections);
    EXPECT_TRUE(ChildProcesses().empty());
}

TEST_F(MisbehavingDriver, DescriptorReleasedWhileTheHelperHangsKillsIt)
{
    ScopedEnv driverFiles("VK_DRIVER_FILES", WriteFakeDriverManifest(drivers.path(), FakeDriver::Hangs).c_str());
    ProbeSources sources;
    sources.sysfsRoot = noDisplayAdapter.Root();
    sources.vulkanHelper = CONFIG_VULKAN_PROBE;
    const auto start = Clock::now();
    {
        SystemProbe probe(sources);
        EXPECT_EQ(ChildProcesses().size(), 1u);  // started at once, before any question
    }
    EXPECT_LT(Clock::now() - start, 1s);
    EXPECT_TRUE(ChildProcesses().empty());
}

}  // namespace
}  // namespace renderer
