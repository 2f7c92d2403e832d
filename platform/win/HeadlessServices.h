// Services for running without a display: message boxes are recorded and
// answered at once, the wait cursor is counted, the box of a wait is
// recorded, and a sheet's modal loop runs
// a script (what a test's player does) and then closes the sheet with Cancel
// if the script left it open, as a player closing the window would.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win/Services.h"

namespace win {

class HeadlessServices : public UiServices {
public:
    struct MessageBoxCall {
        std::string text;
        std::string caption;
        UINT type = 0;
    };

    int ShowMessageBox(Window* owner, const std::string& text, const std::string& caption, UINT type) override;
    void ShowWaitCursor(bool shown) override;
    void ShowProgress(Window* owner, const std::string& text, const std::string& caption, int done,
                      int total) override;
    void EndProgress() override;
    void RunModal(ModalSheet& sheet) override;

    // What happened.
    std::vector<MessageBoxCall> messageBoxes;
    bool waitCursorShown = false;
    int waitCursorShows = 0;  // times the cursor was put up
    struct ProgressCall {
        std::string text;
        std::string caption;
        int done = 0;
        int total = 0;
    };
    std::vector<ProgressCall> progress;  // every step of a wait's box
    bool progressShown = false;          // the box is up now
    int modalLoops = 0;                  // times a modal loop ran

    // What the headless player does.
    int messageBoxAnswer = IDOK;
    std::function<void(ModalSheet&)> script;
};

}  // namespace win
