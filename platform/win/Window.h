// The window model: every dialog and control as an object with Win32
// semantics. This is the one truth about what the player sees; a presenter
// only draws it (and feeds input back through Input.h), and tests drive it
// directly with no display at all.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
    const char* ClassName() const { return ClassNameOf(m_kind); }
    int Id() const { return m_id; }
    DWORD Style() const { return m_style; }
    bool HasStyle(DWORD bits) const { return (m_style & bits) == bits; }
    void SetStyle(DWORD style);
    DialogRect Rect() const { return m_rect; }
    void SetRect(DialogRect rect);
    // The template a dialog was made from (font, size, caption); else null.
    const DialogTemplate* Template() const { return m_template; }

    // Family. Children are kept in z-order, which is template order.
    Window* Parent() const { return m_parent; }
    std::size_t ChildCount() const { return m_children.size(); }
    Window* Child(std::size_t index) const { return m_children.at(index).get(); }
    Window* FirstChild() const;
    Window* NextSibling() const;
    Window* PreviousSibling() const;
    Window* FindChild(int id) const;  // first child in z-order with this id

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
    // Enabled and every ancestor enabled: whether it takes input.
    bool AcceptsInput() const;

    // Notifications go to the parent's target.
    void SetMessageTarget(MessageTarget* target) { m_target = target; }
    MessageTarget* GetMessageTarget() const { return m_target; }
    LRESULT SendCommandToParent(UINT code);
    LRESULT SendNotifyToParent(NMHDR& header);

    // Buttons: check state (BM_SETCHECK, BM_GETCHECK).
    UINT GetCheck() const { return m_check; }
    void SetCheck(UINT state);

    // Combo box (CB_RESETCONTENT, CB_ADDSTRING, CB_GETCOUNT, CB_GETLBTEXT,
    // CB_SETITEMDATA, CB_GETITEMDATA, CB_GETCURSEL, CB_SETCURSEL). Items stay
    // in the order of insertion. Errors answer CB_ERR.
    void ResetContent();
    int AddString(std::string_view text);
    int GetCount() const { return static_cast<int>(m_items.size()); }
    std::string GetItemText(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;  // CB_ERR as DWORD_PTR when out of range
    int GetCurSel() const { return m_curSel; }
    // -1 or an index out of range clears the selection and answers CB_ERR.
    // Never notifies: CBN_SELCHANGE belongs to the user's choice.
    int SetCurSel(int index);

    // Up-down control and trackbar: range and position. For an up-down
    // control limits and position are 16-bit (values are cut to their low
    // 16 bits) and the lower limit may exceed the upper one; a trackbar keeps
    // 32-bit values with the minimum below the maximum. Positions are clamped
    // into the range; a trackbar also pulls its position into a new range.
    void SetRange(int lower, int upper);
    void SetRangeLower(int lower);
    void SetRangeUpper(int upper);
    int RangeLower() const { return m_rangeLower; }
    int RangeUpper() const { return m_rangeUpper; }
    int SetPos(int pos);  // returns the previous position
    int Pos() const { return m_pos; }
    // Up-down: the buddy window, taken at creation from the previous sibling
    // when UDS_AUTOBUDDY is set. With UDS_SETBUDDYINT each position change
    // writes the position to the buddy as decimal text.
    Window* Buddy() const { return m_buddy; }
    void SetBuddy(Window* buddy);

private:
    friend Window* CreateWindowFromParams(Window* parent, CreateParams params);
    friend void DestroyWindow(Window* window);

    void Changed(Change what);
    int ClampToRange(int pos) const;
    void WriteBuddyInt();

    Window* m_parent;
    ControlKind m_kind;
    int m_id;
    std::string m_text;
    DWORD m_style;
    DialogRect m_rect;
    const DialogTemplate* m_template;
    std::vector<std::unique_ptr<Window>> m_children;
    MessageTarget* m_target = nullptr;

    UINT m_check = BST_UNCHECKED;

    struct ComboItem {
        std::string text;
        DWORD_PTR data = 0;
    };
    std::vector<ComboItem> m_items;
    int m_curSel = CB_ERR;

    int m_rangeLower = 0;
    int m_rangeUpper = 0;
    int m_pos = 0;
    Window* m_buddy = nullptr;
};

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

}  // namespace win

// Win32-style helpers over handles, for code that holds a handle only.
HWND GetParent(HWND window);
HWND GetDlgItem(HWND dialog, int id);
HWND GetWindow(HWND window, UINT relation);
// Prepares the common controls; nothing needs preparing in this model.
void InitCommonControls();
