// What a kind of control adds to a window: its own state, the messages it
// answers, the notifications it sends and how it takes the player's input.
// Each kind is a module of its own under controls/ (one state record per
// control); the window holds its control and reaches it only through this
// interface, and the framework and tests reach a kind's own operations with
// win::As<Kind>(window) (Window.h).
#pragma once

#include "platform/win/WinTypes.h"

namespace win {

class Window;
enum class Change;

class Control {
public:
    explicit Control(Window& window) : m_window(window) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Window& Self() const { return m_window; }

    // Runs once the window sits among its siblings (the ones before it exist).
    virtual void Created() {}
    // Whether the player can use it now: enabled and shown, and whatever
    // else the kind depends on.
    virtual bool TakesInput() const;
    // Drawn as enabled (a kind may follow another window's state).
    virtual bool LooksEnabled() const;
    // Whether the dialog manager may give it the focus.
    virtual bool TakesFocus() const { return true; }

    // The keys it takes itself and what kind of control it is (DLGC_*).
    virtual UINT DlgCode() const { return 0; }
    // A key pressed or released while it has the focus; answers whether the
    // control acted on it. Keys it takes but does not act on (moving an
    // edit's caret) are left to the presenter.
    virtual bool KeyDown(UINT /*key*/) { return false; }
    virtual bool KeyUp(UINT /*key*/) { return false; }
    // A key pressed in a window this control watches (an up-down control's
    // buddy); answers whether this control took it.
    virtual bool WatchedKeyDown(Window& /*watched*/, UINT /*key*/) { return false; }
    // Another window of the same parent changed.
    virtual void SiblingChanged(Window& /*sibling*/, Change /*what*/) {}

protected:
    Window& m_window;
};

}  // namespace win
