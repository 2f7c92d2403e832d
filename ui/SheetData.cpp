#include "ui/SheetData.h"

#include <stdexcept>

#include "ui/ConfigDlg.h"

CConfigData& SheetConfigData(const CWnd& page)
{
    const CWnd* parent = page.GetParent();
    auto* sheet = parent == nullptr ? nullptr : dynamic_cast<CConfigDlg*>(CWnd::FromHandle(parent->GetSafeHwnd()));
    if (sheet == nullptr || sheet->m_pConfigData == nullptr) {
        throw std::logic_error("a page is not on a settings sheet with configuration data");
    }
    return *sheet->m_pConfigData;
}
