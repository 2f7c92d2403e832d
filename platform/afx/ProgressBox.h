// A box that tells the player what the program waits for, captioned with the
// application's name as a message box is, over the main window: the way a
// program keeps the player informed through a wait it cannot cut short.
#pragma once

#include <string>

class CProgressBox {
public:
    explicit CProgressBox(std::string text);
    ~CProgressBox();  // takes the box away, if it was shown
    CProgressBox(const CProgressBox&) = delete;
    CProgressBox& operator=(const CProgressBox&) = delete;

    // Shows the box, or brings it up to date, with how far the wait has come
    // (`done` of `total`); the program's windows paint and answer meanwhile.
    void Step(int done, int total);

private:
    std::string m_text;
    bool m_bShown = false;
};
