#include "ui/AudioPage.h"

#include <iterator>

#include "settings/ConfigData.h"
#include "ui/ConfigResources.h"
#include "ui/SheetData.h"
#include "ui/VolumePosition.h"

namespace {

// Each trackbar and the volume it edits, in the order the page handles them.
struct VolumeControl {
    int id;
    CSliderCtrl CAudioPage::*slider;
    float CConfigData::*volume;
};

constexpr VolumeControl kVolumeControls[] = {
    {IDC_AUDIO_MASTER, &CAudioPage::m_sliderMaster, &CConfigData::m_fMasterVolume},
    {IDC_AUDIO_MUSIC, &CAudioPage::m_sliderMusic, &CConfigData::m_fMusicVolume},
    {IDC_AUDIO_VOICE, &CAudioPage::m_sliderVoice, &CConfigData::m_fVoiceVolume},
    {IDC_AUDIO_SOUNDS, &CAudioPage::m_sliderSounds, &CConfigData::m_fSoundsVolume},
};

static_assert(std::size(kVolumeControls) == CAudioPage::kVolumes);

constexpr int kLowestPosition = 0;
constexpr int kHighestPosition = 10;

}  // namespace

IMPLEMENT_DYNAMIC(CAudioPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CAudioPage, CPropertyPage)
    ON_BN_CLICKED(IDC_AUDIO_ENABLED, &CAudioPage::OnEnableClicked)
END_MESSAGE_MAP()

CAudioPage::CAudioPage() : CPropertyPage(IDD_AUDIO)
{
    m_psp.dwFlags &= ~PSP_HASHELP;
}

CAudioPage::~CAudioPage() = default;

void CAudioPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    for (const VolumeControl& control : kVolumeControls) {
        DDX_Control(pDX, control.id, this->*control.slider);
    }
}

BOOL CAudioPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    const CConfigData& config = SheetConfigData(*this);

    for (const VolumeControl& control : kVolumeControls) {
        (this->*control.slider).SetRangeMin(kLowestPosition, FALSE);
        (this->*control.slider).SetRangeMax(kHighestPosition, FALSE);
    }
    CheckDlgButton(IDC_AUDIO_ENABLED, config.m_bAudioEnabled ? BST_CHECKED : BST_UNCHECKED);
    CheckRadioButton(IDC_AUDIO_LOW_RATE, IDC_AUDIO_HIGH_RATE,
                     config.m_bHighSampleRate ? IDC_AUDIO_HIGH_RATE : IDC_AUDIO_LOW_RATE);
    for (std::size_t i = 0; i < std::size(kVolumeControls); ++i) {
        const VolumeControl& control = kVolumeControls[i];
        m_readVolumes[i] = config.*control.volume;
        (this->*control.slider).SetPos(VolumeToPosition(m_readVolumes[i]));
        m_shownPositions[i] = (this->*control.slider).GetPos();
    }
    OnEnableClicked();
    return TRUE;
}

// Every control after the check box belongs to sound being on, so the page
// shows or hides them all; what they hold stays as it is, so sound switched
// back on shows the same choices.
void CAudioPage::OnEnableClicked()
{
    const bool on = IsDlgButtonChecked(IDC_AUDIO_ENABLED) != BST_UNCHECKED;
    for (CWnd* control = GetDlgItem(IDC_AUDIO_ENABLED)->GetWindow(GW_HWNDNEXT); control != nullptr;
         control = control->GetWindow(GW_HWNDNEXT)) {
        control->ShowWindow(on ? SW_SHOWNORMAL : SW_HIDE);
    }
}

// The hidden controls count too: sound switched off keeps the rate and
// volumes the player left on the page. A trackbar the player did not move
// keeps the volume it was read with (see StoredVolume).
void CAudioPage::OnOK()
{
    CConfigData& config = SheetConfigData(*this);

    config.m_bAudioEnabled = IsDlgButtonChecked(IDC_AUDIO_ENABLED) == BST_CHECKED;
    config.m_bHighSampleRate = IsDlgButtonChecked(IDC_AUDIO_HIGH_RATE) == BST_CHECKED;
    for (std::size_t i = 0; i < std::size(kVolumeControls); ++i) {
        const VolumeControl& control = kVolumeControls[i];
        config.*control.volume =
            StoredVolume(m_readVolumes[i], m_shownPositions[i], (this->*control.slider).GetPos());
    }
    CPropertyPage::OnOK();
}
