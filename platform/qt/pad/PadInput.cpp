#include "platform/qt/pad/PadInput.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QWindow>
#include <optional>

#include "platform/qt/pad/ControllerThread.h"
#include "platform/win/Keys.h"

// Qt's entry for key input that does not come from the window system, which
// Qt's test library declares (qtestkeyboard.h) and uses for its key clicks:
// the key takes the keyboard's own way through Qt (shortcuts such as the
// sheet's Ctrl+Tab, a list dropped down, the window's focused widget).
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                                    const QString& text, bool autoRepeat, ushort count);

namespace qtui {

namespace {

struct QtKey {
    UINT virtualKey;
    Qt::Key key;
    const char* text;  // what the keyboard's key types, when nothing else is held
};

constexpr QtKey kQtKeys[] = {
    {VK_TAB, Qt::Key_Tab, "\t"},    {VK_RETURN, Qt::Key_Return, "\r"}, {VK_ESCAPE, Qt::Key_Escape, "\x1b"},
    {VK_SPACE, Qt::Key_Space, " "}, {VK_LEFT, Qt::Key_Left, ""},       {VK_UP, Qt::Key_Up, ""},
    {VK_RIGHT, Qt::Key_Right, ""},  {VK_DOWN, Qt::Key_Down, ""},
};

// Where the keyboard is now, when it is one of the program's windows.
std::optional<win::PadTarget> KeyboardTarget()
{
    if (!QGuiApplication::focusWindow() || !QApplication::activeWindow()) {
        return std::nullopt;
    }
    if (QApplication::activePopupWidget()) {
        return win::PadTarget::OpenList;
    }
    if (qobject_cast<QMessageBox*>(QApplication::activeWindow())) {
        return win::PadTarget::MessageBox;
    }
    return win::PadTarget::Sheet;
}

// Sends `key` as the keyboard would: Shift+Tab is Backtab, as X11 names it.
void SendKey(QEvent::Type type, const win::DialogKey& key, bool autoRepeat)
{
    QWindow* window = QGuiApplication::focusWindow();
    if (!window) {
        return;
    }
    for (const QtKey& qtKey : kQtKeys) {
        if (qtKey.virtualKey != key.key) {
            continue;
        }
        Qt::KeyboardModifiers modifiers;
        if (key.shift) {
            modifiers |= Qt::ShiftModifier;
        }
        if (key.control) {
            modifiers |= Qt::ControlModifier;
        }
        const int code = key.key == VK_TAB && key.shift ? Qt::Key_Backtab : qtKey.key;
        const QString text = modifiers == Qt::NoModifier ? QString::fromLatin1(qtKey.text) : QString();
        qt_handleKeyEvent(window, type, code, modifiers, text, autoRepeat, 1);
        return;
    }
}

}  // namespace

PadInput::PadInput(std::string sdlFileName) : m_sdlFileName(std::move(sdlFileName))
{
    m_repeat.setSingleShot(true);
    connect(&m_repeat, &QTimer::timeout, this, &PadInput::Repeat);
}

PadInput::~PadInput()
{
    // The thread first: it posts to this object until it has ended.
    m_thread.reset();
}

void PadInput::StartAfterFirstPaint(QWidget& window)
{
    if (m_thread || m_awaitedPaint) {
        return;
    }
    m_awaitedPaint = &window;
    window.installEventFilter(this);
}

bool PadInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_awaitedPaint && event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        // After this paint, not inside it.
        QTimer::singleShot(0, this, &PadInput::Start);
    }
    return QObject::eventFilter(watched, event);
}

void PadInput::Start()
{
    m_awaitedPaint = nullptr;
    if (m_thread) {
        return;
    }
    // The thread's news is taken on this thread, in order, between events.
    ControllerThread::Listeners listeners;
    listeners.button = [this](win::PadButton button, bool held) {
        QMetaObject::invokeMethod(
            this, [this, button, held] { Button(button, held); }, Qt::QueuedConnection);
    };
    listeners.controllers = [this](int connected) {
        QMetaObject::invokeMethod(
            this, [this, connected] { m_controllers = connected; }, Qt::QueuedConnection);
    };
    m_thread = std::make_unique<ControllerThread>(m_sdlFileName, std::move(listeners));
}

void PadInput::Button(win::PadButton button, bool held)
{
    if (held) {
        m_held.insert(button);
        Press(button);
    } else {
        m_held.erase(button);
        Release(button);
    }
}

void PadInput::Press(win::PadButton button)
{
    const std::optional<win::PadTarget> target = KeyboardTarget();
    if (!target) {
        return;
    }
    const win::DialogKey key = win::PadKey(button, *target, win::GetFocus());
    if (key.key == 0) {
        return;
    }
    // Noted before the key goes out: the key may open a box whose own loop
    // hears the release before this call returns.
    m_pressed[button] = key;
    if (win::PadButtonRepeats(button)) {
        m_repeating = button;
        m_repeat.start(kRepeatDelayMs);
    }
    SendKey(QEvent::KeyPress, key, false);
}

void PadInput::Release(win::PadButton button)
{
    auto found = m_pressed.find(button);
    if (found == m_pressed.end()) {
        return;
    }
    const win::DialogKey key = found->second;
    m_pressed.erase(found);
    if (m_repeating == button) {
        m_repeat.stop();
        m_repeating.reset();
    }
    SendKey(QEvent::KeyRelease, key, false);
}

void PadInput::Repeat()
{
    auto held = m_repeating ? m_pressed.find(*m_repeating) : m_pressed.end();
    if (held == m_pressed.end() || !KeyboardTarget()) {
        return;
    }
    m_repeat.start(kRepeatIntervalMs);
    SendKey(QEvent::KeyPress, held->second, true);
}

}  // namespace qtui
