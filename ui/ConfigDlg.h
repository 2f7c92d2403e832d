// The settings sheet: the Video and Audio pages under the caption string,
// with OK and Cancel only. It carries the configuration data the pages edit.
#pragma once

#include "platform/afx/PropertySheet.h"
#include "settings/ConfigData.h"
#include "ui/AudioPage.h"
#include "ui/VideoPage.h"

class CConfigDlg : public CPropertySheet {
    DECLARE_DYNAMIC(CConfigDlg)

public:
    explicit CConfigDlg(CConfigData* pConfigData);
    ~CConfigDlg() override;

    CConfigData* m_pConfigData;  // not owned: it outlives the sheet
    CVideoPage m_VideoPage;
    CAudioPage m_AudioPage;

    DECLARE_MESSAGE_MAP()
};
