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

Window* g_focus = nullptr;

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
      m_template(params.dialogTemplate),
      m_control(RowOf(m_kind).makeControl(*this))
{
}

Window::~Window() = default;

void Window::Changed(Change what)
{
    Announce([&](WindowObserver& observer) { observer.OnWindowChanged(*this, what); });
    if (m_parent) {
        for (const auto& sibling : m_parent->m_children) {
            if (sibling.get() != this) {
                sibling->m_control->SiblingChanged(*this, what);
            }
        }
    }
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

bool Window::IsDescendantOf(const Window& ancestor) const
{
    for (const Window* window = m_parent; window; window = window->m_parent) {
        if (window == &ancestor) {
            return true;
        }
    }
    return false;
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

LRESULT Window::SendScrollToParent(UINT message, UINT code, int pos)
{
    if (!m_parent || !m_parent->m_target) {
        return 0;
    }
    return m_parent->m_target->OnScroll(*this, message, code, pos);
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
    window->m_control->Created();
    return window;
}

Window* CreateDialogFromTemplate(const DialogTemplate& dialogTemplate, Window* parent, DWORD style)
{
    Window* dialog = CreateWindowFromParams(
        parent, CreateParams{ControlKind::Dialog, 0, dialogTemplate.caption ? dialogTemplate.caption : "", style,
                             DialogRect{0, 0, dialogTemplate.cx, dialogTemplate.cy}, &dialogTemplate});
    for (const DialogItemTemplate& item : dialogTemplate.items) {
        CreateWindowFromParams(
            dialog, CreateParams{item.kind, item.id, item.text ? item.text : "", item.style, item.rect, nullptr});
    }
    return dialog;
}

namespace {

void AnnounceDestruction(Window& window)
{
    if (g_focus == &window) {
        SetFocus(nullptr);
    }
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

Window* GetFocus()
{
    return g_focus;
}

void SetFocus(Window* window)
{
    if (window != g_focus) {
        g_focus = window;
        Announce([&](WindowObserver& observer) { observer.OnFocusChanged(window); });
    }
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
        case GW_HWNDFIRST: return window->Parent() ? window->Parent()->FirstChild() : window;
        case GW_HWNDLAST:
            if (win::Window* parent = window->Parent()) {
                return parent->Child(parent->ChildCount() - 1);
            }
            return window;
        default: return nullptr;
    }
}

void InitCommonControls() {}
