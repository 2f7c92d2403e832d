// The application's wait cursor for the life of an object: shown while at
// least one CWaitCursor exists, and removed also when an error passes through.
#pragma once

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
