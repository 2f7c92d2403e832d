#include "libs/renderer/system/vulkan/HelperProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

extern char** environ;

namespace renderer {

namespace {

using Clock = std::chrono::steady_clock;

// Where the kernel cannot say when the helper ends, how often to look.
constexpr int kLookAgainMilliseconds = 10;

int MillisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// A descriptor that becomes readable when the process ends (Linux 5.3 on);
// -1 on an older kernel. Called by number, so that the library needs no
// newer C library than the systems it runs on have.
int EndNotice(pid_t pid)
{
#ifdef SYS_pidfd_open
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

// posix_spawn rather than fork: the caller may already run threads (the
// user interface's), and only the spawning thread would live on in a fork.
pid_t Spawn(const std::filesystem::path& program, const std::vector<std::string>& arguments, int outputWrite)
{
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (posix_spawn_file_actions_init(&actions) != 0) return -1;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return -1;
    }
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outputWrite, STDOUT_FILENO);
    // Whatever a driver says on its way down stays off the player's terminal.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // Descriptors the caller opened without close-on-exec stay with the caller.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
    // The helper starts with no signal blocked and every signal at its default.
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    // A group of its own, so that whatever it starts can be ended with it.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    std::string path = program.string();
    std::vector<std::string> texts = arguments;
    std::vector<char*> argv{path.data()};
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(), environ) != 0) pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

}  // namespace

HelperProcess::HelperProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                             std::chrono::milliseconds bound)
    : m_deadline(Clock::now() + bound)
{
    if (program.empty() || !program.is_absolute()) return;
    int pipe[2];
    if (pipe2(pipe, O_CLOEXEC) != 0) return;
    m_pid = Spawn(program, arguments, pipe[1]);
    close(pipe[1]);
    if (m_pid <= 0) {
        close(pipe[0]);
        return;
    }
    // Our end only: the helper's end must block as a plain output does.
    fcntl(pipe[0], F_SETFL, fcntl(pipe[0], F_GETFL) | O_NONBLOCK);
    m_output = pipe[0];
    m_ended = EndNotice(m_pid);
}

HelperProcess::~HelperProcess()
{
    KillAndReap();
}

// Ended or not, the helper is left unreaped, so that its id stays its
// group's until the group is killed.
bool HelperProcess::HasEnded() const
{
    for (;;) {
        siginfo_t info{};
        if (waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0)
            return info.si_pid == m_pid;
        if (errno != EINTR) return true;  // ECHILD: the kernel has reaped it already
    }
}

// Takes what the output holds now; false when that is more than `limit`
// bytes in all, or the output fails. The output's end closes it.
bool HelperProcess::TakeWritten(std::string& output, std::size_t limit)
{
    while (m_output >= 0) {
        char buffer[4096];
        const ssize_t got = read(m_output, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && errno == EAGAIN) return true;
        if (got < 0 || output.size() + static_cast<std::size_t>(got) > limit) return false;
        if (got == 0) {
            close(m_output);
            m_output = -1;
            return true;
        }
        output.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

// Until the helper writes, closes its output or ends, or the time is up.
void HelperProcess::WaitForNews() const
{
    pollfd watched[2];
    nfds_t count = 0;
    if (m_output >= 0) watched[count++] = {m_output, POLLIN, 0};
    if (m_ended >= 0) watched[count++] = {m_ended, POLLIN, 0};
    const int left = MillisecondsLeft(m_deadline);
    poll(watched, count, m_ended >= 0 ? left : std::min(left, kLookAgainMilliseconds));
}

void HelperProcess::KillAndReap()
{
    if (m_output >= 0) close(m_output);
    if (m_ended >= 0) close(m_ended);
    m_output = m_ended = -1;
    if (m_pid <= 0) return;
    kill(-m_pid, SIGKILL);
    while (waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
}

std::optional<std::string> HelperProcess::Output(std::size_t limit,
                                                 const std::function<bool(const std::string&)>& whole)
{
    if (m_pid <= 0) return std::nullopt;
    std::string output;
    for (;;) {
        // Asked before the output is read: once the helper has ended,
        // everything it wrote is there to be read, and nothing more is
        // waited for, whoever else still holds the output open.
        const bool ended = HasEnded();
        if (!TakeWritten(output, limit)) {
            KillAndReap();
            return std::nullopt;
        }
        if (m_output < 0 && whole && whole(output)) {
            kill(-m_pid, SIGKILL);
            return output;
        }
        if (ended) break;
        if (MillisecondsLeft(m_deadline) == 0) {
            KillAndReap();
            return std::nullopt;
        }
        WaitForNews();
    }
    // What the helper started ends with it; then the helper is reaped.
    kill(-m_pid, SIGKILL);
    int status = 0;
    pid_t reaped;
    while ((reaped = waitpid(m_pid, &status, 0)) < 0 && errno == EINTR) {
    }
    m_pid = -1;
    KillAndReap();                  // only its descriptors are left to close
    if (reaped < 0) return output;  // its status is lost: the text speaks for itself
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return output;
}

}  // namespace renderer
