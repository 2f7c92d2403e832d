/*
 * Qt's messages are caught from the constructor until Started(), so the object has to exist before
 * the Qt application is made and Started() belongs after it. In between, ordinary messages pile up
 * in file-wide state and a fatal one ends the process with a line built from the environment. The
 * destructor calls Started() too, so held messages come out even when the caller never got that
 * far.
 */
#include "platform/qt/WindowSystemStart.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QString>
#include <QtGlobal>

namespace qtui {

namespace {

// Qt's message handler is a plain function with no object passed to it, so the state is file-wide
// and serves one WindowSystemStart at a time.
bool g_holding = false;
std::string g_program;
std::vector<std::string> g_held;  // Qt's messages, formatted, until Started()
QtMessageHandler g_previous = nullptr;

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The messages held so far are dropped on this path. write() goes round stdio, whose buffers
    // _exit would not flush.
    if (type == QtFatalMsg) {
        const std::string line = NoWindowSystemLine(g_program) + "\n";
        // No unwinding from here: Qt is half set up, and only its end waits.
        (void)!write(STDERR_FILENO, line.data(), line.size());
        _exit(1);
    }
    g_held.push_back(qFormatLogMessage(type, context, message).toStdString());
}

}  // namespace

std::string NoWindowSystemLine(const std::string& program)
{
    const std::string advice =
        "set DISPLAY to an X display, or WAYLAND_DISPLAY to a Wayland display "
        "with Qt's Wayland platform (qt6-wayland) installed.";
    const std::string x = Environment("DISPLAY");
    const std::string wayland = Environment("WAYLAND_DISPLAY");
    const std::string platform = Environment("QT_QPA_PLATFORM");
    std::string line = program + ": ";
    if (x.empty() && wayland.empty() && platform.empty()) {
        return line + "no display to show the settings on: " + advice;
    }
    line += "the window system could not be started on";
    if (!platform.empty()) {
        line += " QT_QPA_PLATFORM=\"" + platform + "\"";
    }
    if (!x.empty()) {
        line += " DISPLAY=\"" + x + "\"";
    }
    if (!wayland.empty()) {
        line += " WAYLAND_DISPLAY=\"" + wayland + "\"";
    }
    return line + ": " + advice;
}

WindowSystemStart::WindowSystemStart(const char* program)
{
    const std::string path = program ? program : "";
    // Without a slash rfind gives npos, and npos + 1 is 0, so the whole name stays.
    // "./tools/Config" gives "Config"; a path ending in a slash gives nothing and takes the
    // fallback below.
    g_program = path.substr(path.rfind('/') + 1);
    if (g_program.empty()) {
        g_program = "Config";
    }
    g_held.clear();
    g_holding = true;
    g_previous = qInstallMessageHandler(&HoldMessage);
    // Qt starts on X unless told otherwise, which ends the program on a
    // Wayland desktop without X; a platform the player chose stands.
    if (Environment("QT_QPA_PLATFORM").empty() && Environment("DISPLAY").empty() &&
        !Environment("WAYLAND_DISPLAY").empty()) {
        // Has to happen before Qt reads its environment. If Wayland then fails too, the line names
        // this value as well.
        setenv("QT_QPA_PLATFORM", "wayland", 1);
    }
}

void WindowSystemStart::Started()
{
    // Makes a second call harmless: the destructor's call after an explicit one neither reinstalls
    // the handler nor prints again.
    if (!g_holding) {
        return;
    }
    g_holding = false;
    qInstallMessageHandler(g_previous);
    for (const std::string& message : g_held) {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
    g_held.clear();
}

WindowSystemStart::~WindowSystemStart()
{
    Started();
}

}  // namespace qtui
