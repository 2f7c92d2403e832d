// A helper program run beside the renderer library, whose standard output is
// its answer. It is started at once and works while the caller goes on; the
// caller waits for it only when it needs the answer, and never longer than
// the bound it gave.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace renderer {

class HelperProcess {
public:
    // Starts `program` with `argument`, standard input and error on /dev/null.
    // A program that cannot be started simply gives no answer.
    HelperProcess(const std::filesystem::path& program, const std::string& argument,
                  std::chrono::milliseconds bound);
    // A helper still running is killed and reaped.
    ~HelperProcess();
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    // Everything the helper wrote, when it wrote no more than `limit` bytes
    // and exited with status 0 within the bound. Nothing when it died by a
    // signal, exited otherwise or ran out of time. Either way the helper is
    // gone and reaped when this returns. Asked once.
    std::optional<std::string> Output(std::size_t limit);

private:
    void KillAndReap();

    pid_t m_pid = -1;
    int m_output = -1;
    std::chrono::steady_clock::time_point m_deadline;
};

}  // namespace renderer
