#include "platform/win/HeadlessServices.h"

namespace win {

int HeadlessServices::ShowMessageBox(Window*, const std::string& text, const std::string& caption, UINT type)
{
    messageBoxes.push_back(MessageBoxCall{text, caption, type});
    return messageBoxAnswer;
}

void HeadlessServices::ShowWaitCursor(bool shown)
{
    waitCursorShown = shown;
    if (shown) {
        ++waitCursorShows;
    }
}

void HeadlessServices::ShowProgress(Window*, const std::string& text, const std::string& caption, int done,
                                    int total)
{
    progress.push_back(ProgressCall{text, caption, done, total});
    progressShown = true;
}

void HeadlessServices::EndProgress()
{
    progressShown = false;
}

void HeadlessServices::RunModal(ModalSheet& sheet)
{
    ++modalLoops;
    if (script && !sheet.IsEnded()) {
        script(sheet);
    }
    // A player who walks away closes the window: nothing is applied.
    if (!sheet.IsEnded()) {
        sheet.PressCancel();
    }
}

}  // namespace win
