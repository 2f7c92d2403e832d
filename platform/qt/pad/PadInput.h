// A game controller at the keyboard: each pad button the player holds
// becomes the key the dialogs' table gives it (platform/win/PadKeys.h),
// pressed, repeated while held and released like a key of the keyboard, and
// delivered on the path Qt gives the keyboard's own keys. So the pad reaches
// the dialog manager through the presenter's key handling, switches pages
// and answers message boxes as the keys would, and shows the focus frame as
// the first key does.
//
// The pad acts only while one of the program's windows is active (the sheet,
// its message box, a list dropped down from it): a player who has switched to
// another window does not change settings unseen.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/win/PadKeys.h"

class QWidget;

namespace qtui {

class ControllerThread;

class PadInput : public QObject {
public:
    // Held keys repeat as the keyboard's do on Windows' and GNOME's
    // defaults: the first repeat after half a second, then 30 a second.
    static constexpr int kRepeatDelayMs = 500;
    static constexpr int kRepeatIntervalMs = 1000 / 30;

    // Reads the controllers through the SDL library `sdlFileName` once started.
    explicit PadInput(std::string sdlFileName);
    ~PadInput() override;
    PadInput(const PadInput&) = delete;
    PadInput& operator=(const PadInput&) = delete;

    // Starts reading the controllers once `window` has been painted for the
    // first time, so that the program's first window never waits for it.
    // Nothing after the first start.
    void StartAfterFirstPaint(QWidget& window);

    // The number of controllers connected, as last heard.
    int Controllers() const { return m_controllers; }
    // Whether a controller holds `button`, as last heard.
    bool IsHeld(win::PadButton button) const { return m_held.contains(button); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Start();
    void Button(win::PadButton button, bool held);
    // The key `button` stands for goes down (where the keyboard is now), and
    // up again: the one that went down, wherever the keyboard is by then.
    void Press(win::PadButton button);
    void Release(win::PadButton button);
    void Repeat();

    const std::string m_sdlFileName;
    std::unique_ptr<ControllerThread> m_thread;
    QPointer<QWidget> m_awaitedPaint;
    int m_controllers = 0;
    std::set<win::PadButton> m_held;
    std::map<win::PadButton, win::DialogKey> m_pressed;  // keys down, by the button holding them
    QTimer m_repeat;
    std::optional<win::PadButton> m_repeating;  // the button whose key the timer repeats
};

}  // namespace qtui
