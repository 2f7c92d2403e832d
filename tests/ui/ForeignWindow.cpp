#include "tests/ui/ForeignWindow.h"

#include <X11/Xlib.h>

ForeignWindow::ForeignWindow(unsigned long previous) : m_display(XOpenDisplay(nullptr)), m_previous(previous)
{
    if (!m_display) {
        return;
    }
    m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 100, 100, 0, 0, 0);
    XMapWindow(m_display, m_window);
    XSync(m_display, False);
    XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
    XSync(m_display, False);
}

ForeignWindow::~ForeignWindow()
{
    if (m_display) {
        XSetInputFocus(m_display, m_previous, RevertToParent, CurrentTime);
        XDestroyWindow(m_display, m_window);
        XCloseDisplay(m_display);
    }
}

void GiveKeyboardTo(unsigned long window)
{
    if (Display* display = XOpenDisplay(nullptr)) {
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        XCloseDisplay(display);
    }
}
