// A window of another X client, which takes the keyboard focus away from
// this process's windows, as another program's window does on a desktop,
// and gives it back when it closes, as a window manager would.
#pragma once

class ForeignWindow {
public:
    // Maps a window on $DISPLAY through a connection of its own and gives
    // it the keyboard focus, which goes back to the X window `previous` at
    // the end. IsShown() is false when that failed.
    explicit ForeignWindow(unsigned long previous);
    ~ForeignWindow();
    ForeignWindow(const ForeignWindow&) = delete;
    ForeignWindow& operator=(const ForeignWindow&) = delete;

    bool IsShown() const { return m_display != nullptr; }

private:
    struct _XDisplay* m_display = nullptr;
    unsigned long m_window = 0;
    unsigned long m_previous;
};

// Gives the keyboard focus to the X window `window`, as a window manager
// does when the window in front of it closes.
void GiveKeyboardTo(unsigned long window);
