// What needs a real user interface: message boxes, the wait cursor and the
// modal loop of a property sheet. A presenter installs its own services;
// without one the headless services answer (HeadlessServices.h), so the model
// and the framework run with no display.
#pragma once

#include <string>

#include "platform/win/DialogTemplate.h"
#include "platform/win/WinTypes.h"

namespace win {

// A property sheet inside its modal loop, as the player handles it. The
// framework implements it; the loop (a presenter, or a test's script) drives it.
class ModalSheet {
public:
    virtual ~ModalSheet() = default;

    virtual Window* SheetWindow() const = 0;
    virtual int PageCount() const = 0;
    // The tab's title: the page template's caption.
    virtual std::string PageTitle(int index) const = 0;
    // The page template, so the sheet can be sized before pages exist.
    virtual const DialogTemplate* PageTemplate(int index) const = 0;
    // The page's window: null until its tab was first shown.
    virtual Window* PageWindow(int index) const = 0;
    virtual int ActivePage() const = 0;
    virtual bool HasApplyButton() const = 0;
    virtual bool HasHelpButton() const = 0;
    // Whether Help is usable while page `index` is shown.
    virtual bool PageHasHelp(int index) const = 0;

    // The player chose a tab: the page is created when shown the first time.
    virtual bool SelectPage(int index) = 0;
    // OK (or Enter): every created page applies its controls, then the sheet ends.
    virtual void PressOK() = 0;
    // Cancel, Esc or the close box: every page made hears of it, the sheet
    // ends and nothing is applied.
    virtual void PressCancel() = 0;
    // Ended by OK or Cancel (its result is fixed), or a quit was posted.
    virtual bool IsEnded() const = 0;
};

class UiServices {
public:
    virtual ~UiServices() = default;

    // Shows a modal message box and answers the button pressed (IDOK, ...).
    virtual int ShowMessageBox(Window* owner, const std::string& text, const std::string& caption, UINT type) = 0;
    // Shows or removes the application's wait cursor.
    virtual void ShowWaitCursor(bool shown) = 0;
    // Shows a box without buttons that tells the player what the program
    // waits for, with how far the wait has come (`done` of `total`), or
    // brings the one shown up to date; and lets the program's windows paint
    // and answer meanwhile. Called again and again while the wait lasts, in
    // steps short enough that the program keeps answering.
    virtual void ShowProgress(Window* owner, const std::string& text, const std::string& caption, int done,
                              int total);
    // Takes that box away.
    virtual void EndProgress() {}
    // Runs the sheet's modal loop; returns once sheet.IsEnded().
    virtual void RunModal(ModalSheet& sheet) = 0;
    // The sheet ended or a quit was posted: a waiting loop should look again.
    virtual void ModalStateChanged() {}
    // The application's message loop after start-up; answers the exit code.
    // It ends at once when a quit was posted.
    virtual int RunMessageLoop();
};

// The services in use: the installed ones, else the headless default.
UiServices& Services();
// Installs services (null: back to the headless default).
void SetServices(UiServices* services);

// Installs services for a scope.
class ScopedServices {
public:
    explicit ScopedServices(UiServices& services);
    ~ScopedServices();
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    UiServices* m_previous;
};

// The thread's message queue as far as anyone asks: whether a quit was posted.
bool IsQuitPosted();
int QuitExitCode();
// Forgets a posted quit (each test starts with an empty queue).
void ResetMessageQueue();

// The wait cursor is shown while at least one holder wants it.
void BeginWaitCursor();
void EndWaitCursor();
int WaitCursorDepth();

}  // namespace win

// Asks the message loop to end; the modal loop of a sheet ends first.
void PostQuitMessage(int exitCode);
