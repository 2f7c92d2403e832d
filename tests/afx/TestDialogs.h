// Two small pages in a sheet, recording what the framework does with them.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/afx/Afx.h"
#include "platform/win/HeadlessServices.h"
#include "platform/win/controls/Button.h"
#include "platform/win/controls/ComboBox.h"
#include "platform/win/controls/UpDown.h"

inline constexpr UINT kFirstTemplate = 201;
inline constexpr UINT kSecondTemplate = 202;
inline constexpr UINT kCaption = 300;
inline constexpr UINT kWarning = 301;
inline constexpr UINT kTwoPlaces = 302;

// A base page with a handler of its own, to show that the derived map is
// searched first and the base map after it.
class BasePage : public CPropertyPage {
public:
    using CPropertyPage::CPropertyPage;
    std::vector<std::string>* log = nullptr;

protected:
    void OnBaseCheck() { log->push_back(GetTitle() + " base 12"); }
    void OnBaseOnly() { log->push_back(GetTitle() + " base 14"); }
    DECLARE_MESSAGE_MAP()
};

class LogPage : public BasePage {
    DECLARE_DYNAMIC(LogPage)
public:
    LogPage(UINT templateId, std::vector<std::string>& log) : BasePage(templateId) { this->log = &log; }

    BOOL OnInitDialog() override
    {
        BasePage::OnInitDialog();
        log->push_back(GetTitle() + " init");
        if (quitOnInit) {
            PostQuitMessage(0);
            return FALSE;
        }
        if (throwOnInit) {
            throw std::runtime_error("no modes");
        }
        return TRUE;
    }
    void OnOK() override
    {
        log->push_back(GetTitle() + " ok");
        if (throwOnOK) {
            throw std::runtime_error("cannot apply");
        }
    }
    void OnCancel() override { ++cancels; }
    void DoDataExchange(CDataExchange* pDX) override
    {
        ++exchanges;
        if (GetTemplateId() == kFirstTemplate) {
            DDX_Control(pDX, 11, m_combo);
            DDX_Control(pDX, 13, m_spin);
        }
    }

    CComboBox m_combo;
    CSpinButtonCtrl m_spin;
    int exchanges = 0;
    int cancels = 0;
    bool quitOnInit = false;
    bool throwOnInit = false;
    bool throwOnOK = false;
    bool throwOnClick = false;
    LRESULT deltaAnswer = 0;

protected:
    void OnButton()
    {
        log->push_back(GetTitle() + " button");
        if (throwOnClick) {
            throw std::runtime_error("disk on fire");
        }
    }
    void OnButtonAgain() { log->push_back(GetTitle() + " button again"); }
    void OnCheck() { log->push_back(GetTitle() + " 12"); }
    void OnCombo() { log->push_back(GetTitle() + " combo " + std::to_string(m_combo.GetCurSel())); }
    void OnDelta(NMUPDOWN* change, LRESULT* result)
    {
        log->push_back(GetTitle() + " delta " + std::to_string(change->iPos) + " " +
                       std::to_string(change->iDelta));
        *result = deltaAnswer;
    }
    DECLARE_MESSAGE_MAP()
};

class TestSheet : public CPropertySheet {
    DECLARE_DYNAMIC(TestSheet)
public:
    explicit TestSheet(std::vector<std::string>& log, UINT selectPage = 0)
        : CPropertySheet(kCaption, nullptr, selectPage), first(kFirstTemplate, log), second(kSecondTemplate, log)
    {
        AddPage(&first);
        AddPage(&second);
    }
    LogPage first;
    LogPage second;
    int marker = 42;
};

// Installs headless services and the test resources; each test starts with
// an empty message queue.
class AfxTest : public ::testing::Test {
protected:
    AfxTest();
    ~AfxTest() override;

    // Runs a sheet with `script` as the player.
    INT_PTR Run(TestSheet& sheet, std::function<void(win::ModalSheet&)> script)
    {
        services.script = std::move(script);
        return sheet.DoModal();
    }
    static win::Window& Control(CWnd& page, int id) { return *page.GetDlgItem(id)->m_hWnd; }
    // The player's click; false when the control is no button.
    static bool Click(CWnd& page, int id)
    {
        auto* button = win::As<win::Button>(&Control(page, id));
        return button && button->Click();
    }
    // One press and release of an up-down arrow.
    static void Arrow(CWnd& page, int id, int arrow)
    {
        auto* upDown = win::As<win::UpDown>(&Control(page, id));
        upDown->Press(arrow);
        upDown->Release();
    }

    win::HeadlessServices services;
    win::ScopedServices scoped{services};
    std::vector<std::string> log;
};
