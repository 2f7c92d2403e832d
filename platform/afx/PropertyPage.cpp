#include "platform/afx/PropertyPage.h"

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId) : m_templateId(templateId), m_captionId(captionId)
{
    m_psp.dwFlags = PSP_HASHELP | (captionId != 0 ? PSP_USETITLE : PSP_DEFAULT);
}

std::string CPropertyPage::GetTitle() const
{
    if (m_captionId != 0) {
        return LoadString(m_captionId);
    }
    const win::DialogTemplate* dialogTemplate = win::FindDialogTemplate(m_templateId);
    return dialogTemplate && dialogTemplate->caption ? dialogTemplate->caption : "";
}

BOOL CPropertyPage::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnSetActive()
{
    if (m_firstSetActive) {
        m_firstSetActive = false;
    } else {
        UpdateData(FALSE);
    }
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}
