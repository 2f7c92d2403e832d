#include "platform/afx/Wnd.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "platform/afx/Controls.h"
#include "platform/afx/DlgItemInt.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/WinApp.h"
#include "platform/win/Services.h"
#include "platform/win/controls/Button.h"

// Which C++ object stands for which window. Objects attached by Attach are
// permanent; FromHandle makes temporary wrappers for the rest. When a window
// is destroyed its object is detached (and a temporary one deleted), and the
// destruction of the application's main window asks the message loop to quit.
class AfxWindowRegistry : public win::WindowObserver {
public:
    static AfxWindowRegistry& Instance()
    {
        static AfxWindowRegistry registry;
        return registry;
    }

    std::unordered_map<HWND, CWnd*> permanent;
    std::unordered_map<HWND, std::unique_ptr<CWnd>> temporary;

    void OnWindowDestroyed(win::Window& window) override
    {
        temporary.erase(&window);
        auto found = permanent.find(&window);
        if (found == permanent.end()) {
            return;
        }
        CWnd* object = found->second;
        permanent.erase(found);
        object->m_hWnd = nullptr;
        if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == object) {
            app->m_pMainWnd = nullptr;
            PostQuitMessage(0);
        }
        object->PostNcDestroy();
    }

private:
    AfxWindowRegistry() { win::AddObserver(this); }
    ~AfxWindowRegistry() override { win::RemoveObserver(this); }
};

void DDX_Control(CDataExchange* pDX, int id, CWnd& control)
{
    if (control.m_hWnd) {
        return;
    }
    if (!control.SubclassDlgItem(id, pDX->m_pDlgWnd)) {
        throw std::logic_error("dialog has no control " + std::to_string(id) + " to bind");
    }
}

CWnd::~CWnd()
{
    if (m_hWnd) {
        Detach();
    }
}

CWnd* CWnd::FromHandle(HWND window)
{
    if (!window) {
        return nullptr;
    }
    if (CWnd* object = FromHandlePermanent(window)) {
        return object;
    }
    auto& temporary = AfxWindowRegistry::Instance().temporary[window];
    if (!temporary) {
        temporary = MakeTemporaryWrapper(window->Kind());
        temporary->m_hWnd = window;
    }
    return temporary.get();
}

CWnd* CWnd::FromHandlePermanent(HWND window)
{
    auto& permanent = AfxWindowRegistry::Instance().permanent;
    auto found = permanent.find(window);
    return found == permanent.end() ? nullptr : found->second;
}

BOOL CWnd::Attach(HWND window)
{
    auto& registry = AfxWindowRegistry::Instance();
    if (m_hWnd || !window || registry.permanent.contains(window)) {
        return FALSE;
    }
    registry.temporary.erase(window);
    registry.permanent[window] = this;
    m_hWnd = window;
    window->SetMessageTarget(this);
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND window = m_hWnd;
    if (window) {
        if (window->GetMessageTarget() == this) {
            window->SetMessageTarget(nullptr);
        }
        auto& permanent = AfxWindowRegistry::Instance().permanent;
        if (auto found = permanent.find(window); found != permanent.end() && found->second == this) {
            permanent.erase(found);
        }
        m_hWnd = nullptr;
    }
    return window;
}

BOOL CWnd::SubclassDlgItem(int id, CWnd* parent)
{
    return parent && Attach(::GetDlgItem(parent->m_hWnd, id));
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    return m_hWnd && m_hWnd->Enable(enable != FALSE) ? TRUE : FALSE;
}

BOOL CWnd::IsWindowEnabled() const
{
    return m_hWnd && m_hWnd->IsEnabled() ? TRUE : FALSE;
}

BOOL CWnd::ShowWindow(int cmdShow)
{
    return m_hWnd && m_hWnd->Show(cmdShow != SW_HIDE) ? TRUE : FALSE;
}

BOOL CWnd::IsWindowVisible() const
{
    return m_hWnd && m_hWnd->IsVisible() ? TRUE : FALSE;
}

int CWnd::GetDlgCtrlID() const
{
    return m_hWnd ? m_hWnd->Id() : 0;
}

CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::GetWindow(UINT relation) const
{
    return FromHandle(::GetWindow(m_hWnd, relation));
}

CWnd* CWnd::GetDlgItem(int id) const
{
    return FromHandle(::GetDlgItem(m_hWnd, id));
}

void CWnd::CheckDlgButton(int id, UINT check)
{
    if (auto* button = win::As<win::Button>(::GetDlgItem(m_hWnd, id))) {
        button->SetCheck(check);
    }
}

UINT CWnd::IsDlgButtonChecked(int id) const
{
    auto* button = win::As<win::Button>(::GetDlgItem(m_hWnd, id));
    return button ? button->GetCheck() : BST_UNCHECKED;
}

void CWnd::CheckRadioButton(int firstId, int lastId, int checkId)
{
    if (!m_hWnd) {
        return;
    }
    for (std::size_t i = 0; i < m_hWnd->ChildCount(); ++i) {
        win::Window* control = m_hWnd->Child(i);
        auto* button = win::As<win::Button>(control);
        if (button && control->Id() >= firstId && control->Id() <= lastId) {
            button->SetCheck(control->Id() == checkId ? BST_CHECKED : BST_UNCHECKED);
        }
    }
}

void CWnd::SetDlgItemText(int id, const char* text)
{
    if (HWND item = ::GetDlgItem(m_hWnd, id)) {
        item->SetText(text ? text : "");
    }
}

std::string CWnd::GetDlgItemText(int id) const
{
    HWND item = ::GetDlgItem(m_hWnd, id);
    return item ? item->Text() : std::string();
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned)
{
    SetDlgItemText(id, isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value));
}

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const
{
    HWND item = ::GetDlgItem(m_hWnd, id);
    const std::optional<UINT> value = item ? ParseDlgItemInt(item->Text(), isSigned != FALSE) : std::nullopt;
    if (translated) {
        *translated = value ? TRUE : FALSE;
    }
    return value.value_or(0);
}

BOOL CWnd::UpdateData(BOOL)
{
    CDataExchange exchange(this);
    DoDataExchange(&exchange);
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd) {
        return FALSE;
    }
    win::DestroyWindow(m_hWnd);
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

LRESULT CWnd::OnCommand(win::Window& control, UINT code)
{
    LRESULT result = 0;
    AfxGuardedCall([&] { OnCmdMsg(WM_COMMAND, code, control.Id(), nullptr, &result); });
    return result;
}

LRESULT CWnd::OnNotify(win::Window&, NMHDR& header)
{
    LRESULT result = 0;
    // A handler that failed half-way has not taken the change in: refuse it.
    if (!AfxGuardedCall(
            [&] { OnCmdMsg(WM_NOTIFY, header.code, static_cast<int>(header.idFrom), &header, &result); })) {
        return 1;
    }
    return result;
}
