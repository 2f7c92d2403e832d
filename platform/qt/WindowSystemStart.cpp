#include "platform/qt/WindowSystemStart.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QtGlobal>

#include "libs/base/DisplayAnswer.h"
#include "libs/base/DynamicLibrary.h"
#include "platform/qt/PluginFolder.h"
#include "platform/qt/SessionBus.h"

namespace qtui {

namespace {

// How long a display server may take to answer a new client. One that has
// said nothing for this long has stopped: no window of the program's would
// ever be drawn there.
constexpr std::chrono::seconds kDisplayBound{5};

bool g_holding = false;
std::string g_program;
std::vector<std::string> g_held;  // Qt's messages, formatted, until Started()
int g_asked = -1;                 // the display's asking connection, until Started()
std::string g_unloadable;         // why a platform plugin Qt found could not be loaded
QtMessageHandler g_previous = nullptr;

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string RefusedText(const std::string& key, const std::string& file, const std::string& reason)
{
    return "Qt's platform plugin \"" + key + "\" (" + file + ") could not be loaded: " + reason;
}

// The loader's own words for why the platform plugin `key` does not load
// from `folder` (Qt's plugin folders when empty), or nothing when it loads:
// then the plugin itself gave up (a display that cannot be reached).
std::string WhyPluginDoesNotLoad(const QString& key, const QString& folder)
{
    QStringList folders;
    if (!folder.isEmpty()) {
        folders << folder;
    } else {
        for (const QString& path : QCoreApplication::libraryPaths()) {
            folders << path + QStringLiteral("/platforms");
        }
    }
    for (const QString& place : folders) {
        const QDir dir(place);
        for (const QString& name : dir.entryList(QDir::Files)) {
            if (!IsPluginFileOf(name.toStdString(), key.toStdString())) continue;
            const QByteArray file = QFile::encodeName(dir.filePath(name));
            const base::DynamicLibrary plugin(file.constData());
            if (plugin.IsLoaded()) continue;
            return RefusedText(key.toStdString(), file.toStdString(), plugin.Error());
        }
    }
    return {};
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Qt says which plugin it found and could not load, not why; the loader
    // tells, asked once more while Qt is still there to name the folders.
    static const QRegularExpression unloadable(QStringLiteral(
        "Could not load the Qt platform plugin \"([^\"]*)\" in \"([^\"]*)\" even though it was found"));
    if (const QRegularExpressionMatch match = unloadable.match(message);
        match.hasMatch() && g_unloadable.empty()) {
        g_unloadable = WhyPluginDoesNotLoad(match.captured(1), match.captured(2));
    }
    // A plugin of a folder whose name Qt cannot hold, refused when it was
    // loaded by its bytes, never reached Qt, which then finds none at all.
    static const QRegularExpression missing(QStringLiteral("Could not find the Qt platform plugin \"([^\"]*)\""));
    if (const QRegularExpressionMatch match = missing.match(message); match.hasMatch() && g_unloadable.empty()) {
        const std::string key = match.captured(1).toStdString();
        if (const std::optional<RefusedPlugin> refused = RefusedFolderPlugin("platforms", key)) {
            g_unloadable = RefusedText(key, refused->file, refused->reason);
        }
    }
    if (type == QtFatalMsg) {
        const std::string line = NoWindowSystemLine(g_program, g_unloadable) + "\n";
        // No unwinding from here: Qt is half set up, and only its end waits.
        (void)!write(STDERR_FILENO, line.data(), line.size());
        _exit(1);
    }
    g_held.push_back(qFormatLogMessage(type, context, message).toStdString());
}

// Why the display Qt is about to connect to cannot be used: its server has
// stopped. Qt connects, and waits for the server's first words, without a
// bound; the program would wait, windowless, for ever. Empty when the server
// answers, or nothing listens there (Qt then says so itself), or the display
// is none asked here (another platform, a list of them, a remote X display,
// a Wayland connection handed over as WAYLAND_SOCKET).
std::string SilentDisplay()
{
    const std::string platform = Environment("QT_QPA_PLATFORM");
    const std::string name = platform.substr(0, platform.find(':'));  // "xcb:option"
    const auto deadline = std::chrono::steady_clock::now() + kDisplayBound;
    base::ServerAnswer answer = base::ServerAnswer::kUnreached;
    if (name.empty() || name == "xcb") {
        answer = base::XDisplayAnswer(Environment("DISPLAY"), deadline, &g_asked);
    } else if (name.starts_with("wayland") && Environment("WAYLAND_SOCKET").empty()) {
        const std::string wayland = Environment("WAYLAND_DISPLAY");
        answer = base::WaylandDisplayAnswer(wayland.empty() ? "wayland-0" : wayland, deadline, &g_asked);
    }
    if (answer != base::ServerAnswer::kSilent) {
        return {};
    }
    return "the display server did not answer within " + std::to_string(kDisplayBound.count()) + " seconds";
}

}  // namespace

std::string NoWindowSystemLine(const std::string& program, const std::string& why)
{
    const std::string advice =
        why.empty() ? "set DISPLAY to an X display, or WAYLAND_DISPLAY to a Wayland display." : why + ".";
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
    g_program = path.substr(path.rfind('/') + 1);
    if (g_program.empty()) {
        g_program = "Config";
    }
    g_held.clear();
    g_unloadable.clear();
    g_holding = true;
    g_previous = qInstallMessageHandler(&HoldMessage);
    // Qt starts on X unless told otherwise, which ends the program on a
    // Wayland desktop without X; a platform the player chose stands.
    if (Environment("QT_QPA_PLATFORM").empty() && Environment("DISPLAY").empty() &&
        !Environment("WAYLAND_DISPLAY").empty()) {
        setenv("QT_QPA_PLATFORM", "wayland", 1);
    }
    if (const std::string silent = SilentDisplay(); !silent.empty()) {
        const std::string line = NoWindowSystemLine(g_program, silent) + "\n";
        (void)!write(STDERR_FILENO, line.data(), line.size());
        // Before Qt, and with nothing written: only the renderer's helper is
        // left, and it ends with this process.
        _exit(1);
    }
    PassOverStoppedSessionBus();
}

void WindowSystemStart::Started()
{
    // Qt has its own connection now (or none will come): the server may
    // reset once that one leaves.
    if (g_asked >= 0) {
        close(g_asked);
        g_asked = -1;
    }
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
