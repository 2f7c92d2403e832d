// The program's output stream over the settings file. The file is replaced
// as a whole (or written in place, where replacing it would take something
// from it: platform/sys/AtomicFileWriter.h) when the stream is closed or
// destroyed, and only when every write succeeded: a failed or interrupted
// save leaves the old file as it was.
#pragma once

#include <exception>
#include <memory>

#include "engine/Callbacks.h"
#include "platform/sys/AtomicFileWriter.h"

class CWOStreamFile : public IWOStream {
public:
    // The file cannot be written (read-only, missing folder, no rights);
    // m_nError is the system's error number that says why.
    class InitError : public std::exception {
    public:
        explicit InitError(int error) : m_nError(error) {}
        int m_nError;
    };

    explicit CWOStreamFile(const char* path);
    ~CWOStreamFile() override;
    CWOStreamFile(const CWOStreamFile&) = delete;
    CWOStreamFile& operator=(const CWOStreamFile&) = delete;

    bool Release() override;
    void* QueryInterface(std::uint32_t id) override;
    bool Write(const void* data, std::uint32_t size) override;

    // Puts what was written in the file's place, as the destructor would.
    // Answers 0 when the file now holds it, else the system's error number
    // of the write or of the replacement that failed.
    int Close();

private:
    std::unique_ptr<sys::AtomicFileWriter> m_pFile;
    bool m_bClosed = false;
    int m_nUncaughtAtStart;  // exceptions already unwinding when we began
};
