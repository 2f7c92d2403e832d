// Starting the window system without Qt's own end when it fails. Qt ends a
// program whose display cannot be opened with abort() (a core dump, and
// advice to reinstall); a player needs to be told what is missing instead.
// While one of these lives, Qt's messages are held back; a fatal one prints
// one line that says what is missing and how to give it, and ends the
// program with status 1.
#pragma once

#include <string>

namespace qtui {

class WindowSystemStart {
public:
    // `program` names the program in the line (argv[0]). With WAYLAND_DISPLAY
    // set and neither DISPLAY nor QT_QPA_PLATFORM, Qt is started on Wayland.
    // A display whose server does not answer within a few seconds gets the
    // line, and Qt is never started on it.
    explicit WindowSystemStart(const char* program);
    // The window system is up: Qt's messages go their usual way again, the
    // held-back ones first.
    void Started();
    ~WindowSystemStart();
    WindowSystemStart(const WindowSystemStart&) = delete;
    WindowSystemStart& operator=(const WindowSystemStart&) = delete;
};

// The line for a window system that could not be started, after the
// environment (DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM) and `why`, when
// that is known: a platform plugin that was found but could not be loaded
// (which plugin, and the loader's reason in its words), a display server
// that does not answer. Without it, the line says how to give a display.
std::string NoWindowSystemLine(const std::string& program, const std::string& why = {});

}  // namespace qtui
