// The window model: every dialog and control as an object with Win32
// semantics. This is the one truth about what the player sees; a presenter
// only draws it (and feeds input back through the kinds' modules and the
// dialog manager), and tests drive it directly with no display at all.
//
// A window holds what every window has (id, style, text, family, enabled and
// shown state); what its kind adds lives in its control (Control.h), one
// module per kind under controls/, made by the kind's row (ControlKinds.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/Control.h"
#include "platform/win/ControlKinds.h"
#include "platform/win/DialogTemplate.h"
#include "platform/win/Notifications.h"
#include "platform/win/Styles.h"
#include "platform/win/WinTypes.h"

namespace win {

// What changed on a window, for observers that mirror the model.
enum class Change {
    Text,       // window text
    Style,      // style bits, which include enabled (WS_DISABLED) and shown (WS_VISIBLE)
    Check,      // button check state
    Items,      // combo items (added, cleared, item data)
    Selection,  // combo selection
    Range,      // up-down or trackbar range
    Position,   // up-down or trackbar position
    Geometry,   // position or size (an up-down aligning itself to its buddy)
};

// Receives every creation, change and destruction in the model. Windows are
// announced parent first, then each child in z-order; on destruction children
// are announced before their parent, and the window is gone afterwards.
class WindowObserver {
public:
    virtual ~WindowObserver() = default;
    virtual void OnWindowCreated(Window& /*window*/) {}
    virtual void OnWindowChanged(Window& /*window*/, Change /*what*/) {}
    virtual void OnWindowDestroyed(Window& /*window*/) {}
    // The keyboard focus moved to `window` (null: to no window of the model).
    virtual void OnFocusChanged(Window* /*window*/) {}
};

void AddObserver(WindowObserver* observer);
void RemoveObserver(WindowObserver* observer);

// Where a window's controls send their notifications (the framework's
// dialog objects; tests may install recorders). The answer is the result of
// the message: for UDN_DELTAPOS, non-zero refuses the move.
class MessageTarget {
public:
    virtual ~MessageTarget() = default;
    virtual LRESULT OnCommand(Window& control, UINT code) = 0;
    virtual LRESULT OnNotify(Window& control, NMHDR& header) = 0;
    // WM_HSCROLL or WM_VSCROLL from a trackbar or an up-down control.
    virtual LRESULT OnScroll(Window& /*control*/, UINT /*message*/, UINT /*code*/, int /*pos*/) { return 0; }
};

// What a window is created from.
struct CreateParams {
    ControlKind kind = ControlKind::Static;
    int id = -1;
    std::string text;
    DWORD style = 0;
    DialogRect rect;
    const DialogTemplate* dialogTemplate = nullptr;  // dialogs made from a template
};

class Window {
public:
    Window(Window* parent, CreateParams params);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Identity.
    ControlKind Kind() const { return m_kind; }
    // The Win32 window class ("Button", "msctls_updown32", ...).
    const char* ClassName() const { return RowOf(m_kind).className; }
    int Id() const { return m_id; }
    DWORD Style() const { return m_style; }
    bool HasStyle(DWORD bits) const { return (m_style & bits) == bits; }
    void SetStyle(DWORD style);
    DialogRect Rect() const { return m_rect; }
    void SetRect(DialogRect rect);
    // The template a dialog was made from (font, size, caption); else null.
    const DialogTemplate* Template() const { return m_template; }
    // What the window's kind adds (Control.h).
    Control& Behaviour() const { return *m_control; }

    // Family. Children are kept in z-order, which is template order.
    Window* Parent() const { return m_parent; }
    std::size_t ChildCount() const { return m_children.size(); }
    Window* Child(std::size_t index) const { return m_children.at(index).get(); }
    Window* FirstChild() const;
    Window* NextSibling() const;
    Window* PreviousSibling() const;
    Window* FindChild(int id) const;  // first child in z-order with this id
    bool IsDescendantOf(const Window& ancestor) const;

    // Common state.
    const std::string& Text() const { return m_text; }
    void SetText(std::string_view text);
    bool IsEnabled() const { return (m_style & WS_DISABLED) == 0; }
    // Returns whether the window was disabled before (EnableWindow).
    bool Enable(bool enable);
    // Shown and every ancestor shown (IsWindowVisible).
    bool IsVisible() const;
    // Returns whether the window itself was shown before (ShowWindow).
    bool Show(bool show);
    // Enabled and every ancestor enabled, and shown: whether it takes input.
    bool AcceptsInput() const;

    // Notifications go to the parent's target.
    void SetMessageTarget(MessageTarget* target) { m_target = target; }
    MessageTarget* GetMessageTarget() const { return m_target; }
    LRESULT SendCommandToParent(UINT code);
    LRESULT SendNotifyToParent(NMHDR& header);
    LRESULT SendScrollToParent(UINT message, UINT code, int pos);

    // Tells the observers (and the siblings' controls) what changed; the
    // kinds' modules call it for their own state.
    void Changed(Change what);

private:
    friend Window* CreateWindowFromParams(Window* parent, CreateParams params);
    friend void DestroyWindow(Window* window);

    Window* m_parent;
    ControlKind m_kind;
    int m_id;
    std::string m_text;
    DWORD m_style;
    DialogRect m_rect;
    const DialogTemplate* m_template;
    std::vector<std::unique_ptr<Window>> m_children;
    MessageTarget* m_target = nullptr;
    std::unique_ptr<Control> m_control;
};

template <class Kind>
Kind* As(Window* window)
{
    return window ? dynamic_cast<Kind*>(&window->Behaviour()) : nullptr;
}

template <class Kind>
const Kind* As(const Window* window)
{
    return window ? dynamic_cast<const Kind*>(&window->Behaviour()) : nullptr;
}

// Creates a top-level window (no parent), or a child of `parent` at the end
// of its z-order. Announced to the observers.
Window* CreateWindowFromParams(Window* parent, CreateParams params);

// Creates a dialog from its template with every control in template order.
// `style` replaces the template's style (a property page is made a child).
Window* CreateDialogFromTemplate(const DialogTemplate& dialogTemplate, Window* parent, DWORD style);

// Destroys a window and its children (children announced first).
void DestroyWindow(Window* window);

// The top-level windows that exist.
std::vector<Window*> TopLevelWindows();

// The keyboard focus: one window of the model, or none.
Window* GetFocus();
// Moves the focus (null: away from the model); announced when it changes.
void SetFocus(Window* window);

}  // namespace win

// Win32-style helpers over handles, for code that holds a handle only.
HWND GetParent(HWND window);
HWND GetDlgItem(HWND dialog, int id);
HWND GetWindow(HWND window, UINT relation);
// Prepares the common controls; nothing needs preparing in this model.
void InitCommonControls();
