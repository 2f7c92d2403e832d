// The window services drawn with Qt: message boxes, the wait cursor and a
// property sheet's modal loop. Needs a QApplication (QtApplication.h).
#pragma once

#include <memory>
#include <vector>

#include "platform/qt/WidgetMirror.h"
#include "platform/qt/pad/PadInput.h"
#include "platform/win/Services.h"

class QEventLoop;

namespace qtui {

class ProgressBox;

class QtServices : public win::UiServices {
public:
    QtServices();
    ~QtServices() override;

    int ShowMessageBox(win::Window* owner, const std::string& text, const std::string& caption,
                       UINT type) override;
    void ShowWaitCursor(bool shown) override;
    void ShowProgress(win::Window* owner, const std::string& text, const std::string& caption, int done,
                      int total) override;
    void EndProgress() override;
    void RunModal(win::ModalSheet& sheet) override;
    void ModalStateChanged() override;

    WidgetMirror& Mirror() { return m_mirror; }
    PadInput& Pad() { return m_pad; }

private:
    WidgetMirror m_mirror;
    PadInput m_pad;                           // a game controller, once the first window is on screen
    std::vector<QEventLoop*> m_loops;         // the modal loops running, innermost last
    std::unique_ptr<ProgressBox> m_progress;  // the box of a wait, while one lasts
};

}  // namespace qtui
