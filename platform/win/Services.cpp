#include "platform/win/Services.h"

#include "platform/win/HeadlessServices.h"

namespace win {

namespace {

UiServices* g_installed = nullptr;
bool g_quitPosted = false;
int g_quitCode = 0;
int g_waitCursorDepth = 0;

}  // namespace

void UiServices::ShowProgress(Window*, const std::string&, const std::string&, int, int) {}

int UiServices::RunMessageLoop()
{
    // Nothing is left to run once start-up is over: the one window, the
    // sheet, is gone and its destruction asked the loop to quit.
    return g_quitPosted ? g_quitCode : 0;
}

UiServices& Services()
{
    static HeadlessServices headless;
    return g_installed ? *g_installed : headless;
}

void SetServices(UiServices* services)
{
    g_installed = services;
}

ScopedServices::ScopedServices(UiServices& services) : m_previous(g_installed)
{
    g_installed = &services;
}

ScopedServices::~ScopedServices()
{
    g_installed = m_previous;
}

bool IsQuitPosted()
{
    return g_quitPosted;
}

int QuitExitCode()
{
    return g_quitCode;
}

void ResetMessageQueue()
{
    g_quitPosted = false;
    g_quitCode = 0;
}

void BeginWaitCursor()
{
    if (++g_waitCursorDepth == 1) {
        Services().ShowWaitCursor(true);
    }
}

void EndWaitCursor()
{
    if (g_waitCursorDepth > 0 && --g_waitCursorDepth == 0) {
        Services().ShowWaitCursor(false);
    }
}

int WaitCursorDepth()
{
    return g_waitCursorDepth;
}

}  // namespace win

void PostQuitMessage(int exitCode)
{
    win::g_quitPosted = true;
    win::g_quitCode = exitCode;
    win::Services().ModalStateChanged();
}
