// A helper program run beside the renderer library, whose standard output is
// its answer. It is started at once and works while the caller goes on; the
// caller waits for it only when it needs the answer, and never longer than
// the bound it gave.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace renderer {

class HelperProcess {
public:
    // Starts `program` with `argument` in a process group of its own, standard
    // input and error on /dev/null. A program that cannot be started simply
    // gives no answer.
    HelperProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                  std::chrono::milliseconds bound);
    // A helper still running is killed with its group and reaped.
    ~HelperProcess();
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    // Everything the helper wrote, once it has ended within the bound having
    // written no more than `limit` bytes: when it exited with status 0, or
    // when its status is lost (a program whose launcher ignores SIGCHLD has
    // its children reaped by the kernel), in which case the caller judges the
    // text alone. Nothing when it died by a signal, exited otherwise or ran
    // out of time. The helper is not waited for beyond its own end: whatever
    // it left running in its group (a child that still holds the output open)
    // is killed. Either way the helper is gone and reaped when this returns.
    //
    // With `whole`, a helper that closes its output having written a text
    // `whole` accepts has answered with it, whatever its end: the text is
    // taken then, not once the helper has ended, which for a process that
    // mapped large drivers is milliseconds later (the kernel's tearing down
    // of what it mapped). The helper is killed with its group at once and
    // reaped when this object goes. Asked once.
    std::optional<std::string> Output(std::size_t limit,
                                      const std::function<bool(const std::string&)>& whole = nullptr);

private:
    bool HasEnded() const;
    bool TakeWritten(std::string& output, std::size_t limit);
    void WaitForNews() const;
    void KillAndReap();

    pid_t m_pid = -1;  // also the id of its process group
    int m_output = -1;
    int m_ended = -1;  // readable once the helper has ended; -1 where the kernel cannot tell
    std::chrono::steady_clock::time_point m_deadline;
};

}  // namespace renderer
