// The application's wait cursor for the life of an object: shown while at
// least one CWaitCursor exists, and removed also when an error passes through.
#pragma once

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    // Puts the cursor up again after a message box or the like took it down.
    void Restore();
};
