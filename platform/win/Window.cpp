#include "platform/win/Window.h"

#include <algorithm>
#include <string>

namespace win {

namespace {

std::vector<WindowObserver*>& Observers()
{
    static std::vector<WindowObserver*> observers;
    return observers;
}

std::vector<std::unique_ptr<Window>>& TopLevel()
{
    static std::vector<std::unique_ptr<Window>> windows;
    return windows;
}

template <class Call>
void Announce(Call call)
{
    // A copy, so an observer may remove itself while being told.
    const std::vector<WindowObserver*> observers = Observers();
    for (WindowObserver* observer : observers) {
        call(*observer);
    }
}

int Clamp(int value, int low, int high)
{
    return value < low ? low : (value > high ? high : value);
}

bool IsButton(ControlKind kind)
{
    return kind == ControlKind::PushButton || kind == ControlKind::CheckBox ||
           kind == ControlKind::RadioButton;
}

}  // namespace

void AddObserver(WindowObserver* observer)
{
    if (std::ranges::find(Observers(), observer) == Observers().end()) {
        Observers().push_back(observer);
    }
}

void RemoveObserver(WindowObserver* observer)
{
    std::erase(Observers(), observer);
}

Window::Window(Window* parent, CreateParams params)
    : m_parent(parent),
      m_kind(params.kind),
      m_id(params.id),
      m_text(std::move(params.text)),
      m_style(params.style),
      m_rect(params.rect),
      m_template(params.dialogTemplate)
{
    // The controls' own defaults: an up-down control counts from 100 down
    // to 0, a trackbar from 0 to 100.
    if (m_kind == ControlKind::UpDown) {
        m_rangeLower = 100;
        m_rangeUpper = 0;
    } else if (m_kind == ControlKind::Trackbar) {
        m_rangeLower = 0;
        m_rangeUpper = 100;
    }
}

Window::~Window() = default;

void Window::Changed(Change what)
{
    Announce([&](WindowObserver& observer) { observer.OnWindowChanged(*this, what); });
}

void Window::SetStyle(DWORD style)
{
    if (style != m_style) {
        m_style = style;
        Changed(Change::Style);
    }
}

void Window::SetRect(DialogRect rect)
{
    if (!(rect == m_rect)) {
        m_rect = rect;
        Changed(Change::Geometry);
    }
}

Window* Window::FirstChild() const
{
    return m_children.empty() ? nullptr : m_children.front().get();
}

Window* Window::NextSibling() const
{
    if (!m_parent) {
        return nullptr;
    }
    const auto& siblings = m_parent->m_children;
    auto self = std::ranges::find(siblings, this, &std::unique_ptr<Window>::get);
    return (self == siblings.end() || self + 1 == siblings.end()) ? nullptr : (self + 1)->get();
}

Window* Window::PreviousSibling() const
{
    if (!m_parent) {
        return nullptr;
    }
    const auto& siblings = m_parent->m_children;
    auto self = std::ranges::find(siblings, this, &std::unique_ptr<Window>::get);
    return (self == siblings.end() || self == siblings.begin()) ? nullptr : (self - 1)->get();
}

Window* Window::FindChild(int id) const
{
    auto found = std::ranges::find(m_children, id, &Window::m_id);
    return found == m_children.end() ? nullptr : found->get();
}

void Window::SetText(std::string_view text)
{
    if (m_text != text) {
        m_text = text;
        Changed(Change::Text);
    }
}

bool Window::Enable(bool enable)
{
    const bool wasDisabled = !IsEnabled();
    SetStyle(enable ? (m_style & ~WS_DISABLED) : (m_style | WS_DISABLED));
    return wasDisabled;
}

bool Window::IsVisible() const
{
    for (const Window* window = this; window; window = window->m_parent) {
        if (!(window->m_style & WS_VISIBLE)) {
            return false;
        }
    }
    return true;
}

bool Window::Show(bool show)
{
    const bool wasShown = (m_style & WS_VISIBLE) != 0;
    SetStyle(show ? (m_style | WS_VISIBLE) : (m_style & ~WS_VISIBLE));
    return wasShown;
}

bool Window::AcceptsInput() const
{
    for (const Window* window = this; window; window = window->m_parent) {
        if (!window->IsEnabled()) {
            return false;
        }
    }
    return IsVisible();
}

LRESULT Window::SendCommandToParent(UINT code)
{
    if (!m_parent || !m_parent->m_target) {
        return 0;
    }
    return m_parent->m_target->OnCommand(*this, code);
}

LRESULT Window::SendNotifyToParent(NMHDR& header)
{
    if (!m_parent || !m_parent->m_target) {
        return 0;
    }
    return m_parent->m_target->OnNotify(*this, header);
}

void Window::SetCheck(UINT state)
{
    if (IsButton(m_kind) && m_kind != ControlKind::PushButton && state != m_check) {
        m_check = state;
        Changed(Change::Check);
    }
}

void Window::ResetContent()
{
    if (m_kind != ControlKind::ComboBox) {
        return;
    }
    m_items.clear();
    m_curSel = CB_ERR;
    Changed(Change::Items);
    Changed(Change::Selection);
    SetText("");
}

int Window::AddString(std::string_view text)
{
    if (m_kind != ControlKind::ComboBox) {
        return CB_ERR;
    }
    m_items.push_back(ComboItem{std::string(text), 0});
    Changed(Change::Items);
    return static_cast<int>(m_items.size()) - 1;
}

std::string Window::GetItemText(int index) const
{
    if (index < 0 || index >= GetCount()) {
        return {};
    }
    return m_items[static_cast<std::size_t>(index)].text;
}

int Window::SetItemData(int index, DWORD_PTR data)
{
    if (index < 0 || index >= GetCount()) {
        return CB_ERR;
    }
    m_items[static_cast<std::size_t>(index)].data = data;
    Changed(Change::Items);
    return 0;
}

DWORD_PTR Window::GetItemData(int index) const
{
    if (index < 0 || index >= GetCount()) {
        return static_cast<DWORD_PTR>(CB_ERR);
    }
    return m_items[static_cast<std::size_t>(index)].data;
}

int Window::SetCurSel(int index)
{
    if (m_kind != ControlKind::ComboBox) {
        return CB_ERR;
    }
    const int selection = (index >= 0 && index < GetCount()) ? index : CB_ERR;
    if (selection != m_curSel) {
        m_curSel = selection;
        Changed(Change::Selection);
    }
    // A drop-down list shows the selected item as its text.
    SetText(GetItemText(selection));
    return selection;
}

int Window::ClampToRange(int pos) const
{
    return Clamp(pos, std::min(m_rangeLower, m_rangeUpper), std::max(m_rangeLower, m_rangeUpper));
}

void Window::SetRange(int lower, int upper)
{
    if (m_kind == ControlKind::UpDown) {
        // Limits are 16-bit; the position stays until the next move or SetPos.
        m_rangeLower = static_cast<short>(lower);
        m_rangeUpper = static_cast<short>(upper);
        Changed(Change::Range);
    } else if (m_kind == ControlKind::Trackbar) {
        m_rangeLower = lower;
        m_rangeUpper = upper;
        Changed(Change::Range);
        SetPos(m_pos);
    }
}

void Window::SetRangeLower(int lower)
{
    SetRange(lower, m_rangeUpper);
}

void Window::SetRangeUpper(int upper)
{
    SetRange(m_rangeLower, upper);
}

int Window::SetPos(int pos)
{
    const int previous = m_pos;
    if (m_kind == ControlKind::UpDown) {
        pos = ClampToRange(static_cast<short>(pos));
    } else if (m_kind == ControlKind::Trackbar) {
        pos = ClampToRange(pos);
    } else {
        return 0;
    }
    if (pos != m_pos) {
        m_pos = pos;
        Changed(Change::Position);
    }
    WriteBuddyInt();
    return previous;
}

void Window::WriteBuddyInt()
{
    if (m_kind == ControlKind::UpDown && m_buddy && (m_style & UDS_SETBUDDYINT)) {
        m_buddy->SetText(std::to_string(m_pos));
    }
}

void Window::SetBuddy(Window* buddy)
{
    m_buddy = buddy;
}

Window* CreateWindowFromParams(Window* parent, CreateParams params)
{
    Window* window = nullptr;
    if (parent) {
        parent->m_children.push_back(std::make_unique<Window>(parent, std::move(params)));
        window = parent->m_children.back().get();
    } else {
        TopLevel().push_back(std::make_unique<Window>(nullptr, std::move(params)));
        window = TopLevel().back().get();
    }
    Announce([&](WindowObserver& observer) { observer.OnWindowCreated(*window); });

    if (window->Kind() == ControlKind::UpDown && (window->Style() & UDS_AUTOBUDDY)) {
        Window* buddy = window->PreviousSibling();
        window->SetBuddy(buddy);
        // Aligned to a side, the control takes its place inside the buddy's
        // edge, as tall as the buddy, and the buddy gives up that width.
        if (buddy && (window->Style() & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT))) {
            DialogRect own = window->Rect();
            DialogRect other = buddy->Rect();
            other.cx = static_cast<short>(std::max(0, other.cx - own.cx));
            if (window->Style() & UDS_ALIGNRIGHT) {
                own.x = static_cast<short>(other.x + other.cx);
            } else {
                own.x = other.x;
                other.x = static_cast<short>(other.x + own.cx);
            }
            own.y = other.y;
            own.cy = other.cy;
            buddy->SetRect(other);
            window->SetRect(own);
        }
    }
    return window;
}

Window* CreateDialogFromTemplate(const DialogTemplate& dialogTemplate, Window* parent, DWORD style)
{
    Window* dialog = CreateWindowFromParams(
        parent, CreateParams{ControlKind::Dialog, 0, dialogTemplate.caption ? dialogTemplate.caption : "",
                           style, DialogRect{0, 0, dialogTemplate.cx, dialogTemplate.cy}, &dialogTemplate});
    for (const DialogItemTemplate& item : dialogTemplate.items) {
        CreateWindowFromParams(dialog, CreateParams{item.kind, item.id, item.text ? item.text : "", item.style,
                                                item.rect, nullptr});
    }
    return dialog;
}

namespace {

void AnnounceDestruction(Window& window)
{
    for (std::size_t i = 0; i < window.ChildCount(); ++i) {
        AnnounceDestruction(*window.Child(i));
    }
    Announce([&](WindowObserver& observer) { observer.OnWindowDestroyed(window); });
}

}  // namespace

void DestroyWindow(Window* window)
{
    if (!window) {
        return;
    }
    AnnounceDestruction(*window);
    auto& owners = window->m_parent ? window->m_parent->m_children : TopLevel();
    auto owner = std::ranges::find(owners, window, &std::unique_ptr<Window>::get);
    if (owner != owners.end()) {
        std::unique_ptr<Window> doomed = std::move(*owner);
        owners.erase(owner);
    }
}

std::vector<Window*> TopLevelWindows()
{
    std::vector<Window*> windows;
    for (const auto& window : TopLevel()) {
        windows.push_back(window.get());
    }
    return windows;
}

}  // namespace win

HWND GetParent(HWND window)
{
    return window ? window->Parent() : nullptr;
}

HWND GetDlgItem(HWND dialog, int id)
{
    return dialog ? dialog->FindChild(id) : nullptr;
}

HWND GetWindow(HWND window, UINT relation)
{
    if (!window) {
        return nullptr;
    }
    switch (relation) {
    case GW_HWNDNEXT: return window->NextSibling();
    case GW_HWNDPREV: return window->PreviousSibling();
    case GW_CHILD: return window->FirstChild();
    case GW_HWNDFIRST:
        return window->Parent() ? window->Parent()->FirstChild() : window;
    case GW_HWNDLAST:
        if (win::Window* parent = window->Parent()) {
            return parent->Child(parent->ChildCount() - 1);
        }
        return window;
    default: return nullptr;
    }
}

void InitCommonControls()
{
}
