// The Video page: every video setting, offered within what the adapter
// reports, copied from the settings record into the controls when the page
// opens (and after auto-detection) and back into the record on OK.
#pragma once

#include <cstdint>

#include "platform/afx/Controls.h"
#include "platform/afx/PropertyPage.h"
#include "ui/VideoPageValues.h"

class CVideoPage : public CPropertyPage {
    DECLARE_DYNAMIC(CVideoPage)

public:
    CVideoPage();
    ~CVideoPage() override;

    // The numbers behind the texts of the antialias and anisotropy edits.
    std::int32_t m_nCurAntialias = 0;
    std::uint32_t m_nMaxAntialias = 0;  // compared unsigned
    std::uint32_t m_nCurAnisotropy = 0;
    CComboBox m_cbResolution;   // item data: ResolutionTable index
    CComboBox m_cbRefreshRate;  // item data: rate in Hz, 0 for the default entry
    CSpinButtonCtrl m_spinAntialias;
    CSpinButtonCtrl m_spinAnisotropy;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    // Each shows what the page's values (ui/VideoPageValues) make of the
    // record and the adapter.
    void FillControls();
    void FillRefreshRates();
    void UpdateDepthButtons();
    void ShowRefreshRates(const RateList& listed);
    void ShowDepthButtons(const DepthButtons& buttons);
    void SelectRefreshRate(std::int32_t rate);
    void ShowAntialias(std::int32_t level);
    void ShowAnisotropy(std::uint32_t value);

    void OnAntialiasDeltaPos(NMUPDOWN* pNMUpDown, LRESULT* pResult);
    void OnDetailedObjectsClicked();
    void OnResolutionChange();
    void OnAutoDetect();
    void OnDepthClicked();
    void OnAnisotropyDeltaPos(NMUPDOWN* pNMUpDown, LRESULT* pResult);

private:
    // Control `id`, which has no wrapper member: the framework's wrapper for
    // it, of the kind the page expects there.
    template <class Wrapper>
    Wrapper& Control(int id) const;

    DECLARE_MESSAGE_MAP()
};
