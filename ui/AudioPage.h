// The Audio page: sound on or off, the sample rate and four volumes.
#pragma once

#include <array>

#include "platform/afx/Controls.h"
#include "platform/afx/PropertyPage.h"
#include "ui/AudioPageIds.h"

class CAudioPage : public CPropertyPage {
    DECLARE_DYNAMIC(CAudioPage)

public:
    CAudioPage();
    ~CAudioPage() override;

    CSliderCtrl m_sliderMaster;
    CSliderCtrl m_sliderMusic;
    CSliderCtrl m_sliderVoice;
    CSliderCtrl m_sliderSounds;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnEnableClicked();

    DECLARE_MESSAGE_MAP()

public:
    // The four trackbars above, one per volume.
    static constexpr std::size_t kVolumes = 4;

private:
    // Each trackbar's volume as it was read and the position it was shown
    // at, in the order of the four trackbars above.
    std::array<float, kVolumes> m_readVolumes{};
    std::array<int, kVolumes> m_shownPositions{};
};
