// What the player sees while a save waits for another program's lock on the
// file (a backup tool reading it, a second program saving it): the wait
// cursor at once, and, once the wait has lasted long enough to be noticed, a
// box that names the file, says why the save waits and how far the wait has
// come, and keeps painting. A save that gets the file at once shows nothing.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "platform/afx/ProgressBox.h"
#include "platform/afx/WaitCursor.h"
#include "platform/sys/AtomicFileWriter.h"

class CSaveWaitBox : public sys::LockWaitListener {
public:
    // For the saves of the file at `path` while the object lives.
    explicit CSaveWaitBox(const std::string& path);
    ~CSaveWaitBox() override;
    CSaveWaitBox(const CSaveWaitBox&) = delete;
    CSaveWaitBox& operator=(const CSaveWaitBox&) = delete;

    void Waiting(std::chrono::milliseconds waited, std::chrono::milliseconds limit) override;

    // How long a wait goes without the box: a save of another program
    // holds the file for a moment only, and a box that flashes up for it
    // would only startle.
    static constexpr std::chrono::milliseconds kUnseenWait{300};

private:
    sys::LockWaitListener* m_pPrevious;
    std::optional<CWaitCursor> m_cursor;
    CProgressBox m_box;
};
