// The program's output stream over the settings file. The file is replaced
// as a whole when the stream is destroyed, and only when every write
// succeeded: a failed or interrupted save leaves the old file as it was.
#pragma once

#include <exception>
#include <memory>

#include "engine/Callbacks.h"
#include "platform/sys/AtomicFile.h"

class CWOStreamFile : public IWOStream {
public:
    // The file cannot be written (read-only, missing folder, no rights).
    class InitError : public std::exception {};

    explicit CWOStreamFile(const char* path);
    ~CWOStreamFile() override;
    CWOStreamFile(const CWOStreamFile&) = delete;
    CWOStreamFile& operator=(const CWOStreamFile&) = delete;

    bool Release() override;
    void* QueryInterface(std::uint32_t id) override;
    bool Write(const void* data, std::uint32_t size) override;

private:
    std::unique_ptr<sys::AtomicFileWriter> m_pFile;
    bool m_bWriteFailed = false;
    int m_nUncaughtAtStart;  // exceptions already unwinding when we began
};
