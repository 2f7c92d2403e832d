#include "ui/ConfigDlg.h"

#include "ui/ConfigResources.h"

IMPLEMENT_DYNAMIC(CConfigDlg, CPropertySheet)

BEGIN_MESSAGE_MAP(CConfigDlg, CPropertySheet)
END_MESSAGE_MAP()

CConfigDlg::CConfigDlg(CConfigData* pConfigData)
    : CPropertySheet(IDS_CAPTION, nullptr, 0), m_pConfigData(pConfigData)
{
    // OK and Cancel only: the framework would add Help for an application
    // with help, and Apply means nothing when the file is written after OK.
    m_psh.dwFlags &= ~PSH_HASHELP;
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    AddPage(&m_VideoPage);
    AddPage(&m_AudioPage);
}

CConfigDlg::~CConfigDlg() = default;
