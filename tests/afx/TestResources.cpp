#include "tests/afx/TestDialogs.h"

namespace {

using win::ControlKind;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

const win::DialogItemTemplate kFirstItems[] = {
    {10, ControlKind::PushButton, "push", {0, 0, 40, 14}, kChild | WS_TABSTOP},
    {11, ControlKind::ComboBox, "", {0, 20, 40, 60}, kChild | CBS_DROPDOWNLIST},
    {12, ControlKind::CheckBox, "check", {0, 40, 40, 10}, kChild | BS_AUTOCHECKBOX},
    {15, ControlKind::Edit, "", {0, 55, 30, 12}, kChild | ES_READONLY},
    {13, ControlKind::UpDown, "", {30, 55, 11, 10}, kChild | UDS_AUTOBUDDY | UDS_ALIGNRIGHT},
    {14, ControlKind::CheckBox, "other", {0, 70, 40, 10}, kChild | BS_AUTOCHECKBOX},
};
const win::DialogItemTemplate kSecondItems[] = {
    {10, ControlKind::PushButton, "push", {0, 0, 40, 14}, kChild | WS_TABSTOP},
};
constexpr DWORD kPage = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
const win::DialogTemplate kDialogs[] = {
    {kFirstTemplate, kPage, "First", {"MS Sans Serif", 8, 0, 0, 0}, 100, 90, kFirstItems},
    {kSecondTemplate, kPage, "Second", {"MS Sans Serif", 8, 0, 0, 0}, 120, 40, kSecondItems},
};
const win::StringResource kStrings[] = {
    {kCaption, "Настройки"},
    {kWarning, "Предупреждение"},
    {kTwoPlaces, "Файл %1: %2 (снова %1), 100%"},
};
const win::ResourceModule kResources{kDialogs, kStrings};

}  // namespace

BEGIN_MESSAGE_MAP(BasePage, CPropertyPage)
    ON_BN_CLICKED(12, &BasePage::OnBaseCheck)
    ON_BN_CLICKED(14, &BasePage::OnBaseOnly)
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(LogPage, BasePage)
BEGIN_MESSAGE_MAP(LogPage, BasePage)
    ON_BN_CLICKED(10, &LogPage::OnButton)
    ON_BN_CLICKED(10, &LogPage::OnButtonAgain)
    ON_BN_CLICKED(12, &LogPage::OnCheck)
    ON_CBN_SELCHANGE(11, &LogPage::OnCombo)
    ON_NOTIFY(UDN_DELTAPOS, 13, &LogPage::OnDelta)
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(TestSheet, CPropertySheet)

AfxTest::AfxTest()
{
    win::UseResources(kResources);
    win::ResetMessageQueue();
}

AfxTest::~AfxTest()
{
    win::ResetMessageQueue();
}
