#include "libs/renderer/system/HelperProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace renderer {

namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// posix_spawn rather than fork: the caller may already run threads (the
// user interface's), and only the spawning thread would live on in a fork.
pid_t Spawn(const std::filesystem::path& program, const std::string& argument, int outputWrite)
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
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::string path = program.string();
    std::string arg = argument;
    char* argv[] = {path.data(), arg.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, path.c_str(), &actions, &attributes, argv, environ) != 0) pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

}  // namespace

HelperProcess::HelperProcess(const std::filesystem::path& program, const std::string& argument,
                             std::chrono::milliseconds bound)
    : m_deadline(Clock::now() + bound)
{
    if (program.empty() || !program.is_absolute()) return;
    int pipe[2];
    if (pipe2(pipe, O_CLOEXEC) != 0) return;
    m_pid = Spawn(program, argument, pipe[1]);
    close(pipe[1]);
    if (m_pid > 0)
        m_output = pipe[0];
    else
        close(pipe[0]);
}

HelperProcess::~HelperProcess()
{
    KillAndReap();
}

void HelperProcess::KillAndReap()
{
    if (m_output >= 0) close(m_output);
    m_output = -1;
    if (m_pid <= 0) return;
    kill(m_pid, SIGKILL);
    while (waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
}

std::optional<std::string> HelperProcess::Output(std::size_t limit)
{
    if (m_pid <= 0) return std::nullopt;
    std::string output;
    // Read until the helper closes its end, the time is up or it says too much.
    for (;;) {
        pollfd ready{m_output, POLLIN, 0};
        const int polled = poll(&ready, 1, MillisecondsLeft(m_deadline));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) {
            KillAndReap();
            return std::nullopt;
        }
        char buffer[4096];
        const ssize_t got = read(m_output, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got < 0 || output.size() + static_cast<std::size_t>(got) > limit) {
            KillAndReap();
            return std::nullopt;
        }
        if (got == 0) break;
        output.append(buffer, static_cast<std::size_t>(got));
    }
    close(m_output);
    m_output = -1;
    // A helper that closed its output ends at once; one that lingers past
    // the bound is treated like one that never answered.
    int status = 0;
    for (;;) {
        const pid_t ended = waitpid(m_pid, &status, WNOHANG);
        if (ended == m_pid) break;
        if (ended < 0 && errno != EINTR) {
            m_pid = -1;  // reaped by someone else: its status is unknown
            return std::nullopt;
        }
        if (Clock::now() >= m_deadline) {
            KillAndReap();
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    m_pid = -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return output;
}

}  // namespace renderer
