#include "ui/VideoPage.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/afx/MessageBox.h"
#include "platform/afx/WaitCursor.h"
#include "platform/afx/WinApp.h"
#include "platform/win/Services.h"
#include "settings/ConfigData.h"
#include "engine/ResolutionTable.h"
#include "settings/RecordMembers.h"
#include "ui/ConfigResources.h"
#include "ui/SheetData.h"
#include "ui/VideoPageIds.h"
#include "ui/VideoPageValues.h"

namespace {

// What combo 1000 shows for a ResolutionTable mode: "800x600".
std::string ModeText(std::int32_t mode)
{
    const Resolution& size = ResolutionTable[mode];
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

constexpr const char* kAutoDetectArgument = "/autodetect";

// Item data is compared and stored as the 32-bit value it was made from.
std::int32_t ItemValue(DWORD_PTR data)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(data));
}

DWORD_PTR ItemData(std::int32_t value)
{
    return static_cast<std::uint32_t>(value);
}

// The values behind a combo's items, in order.
std::vector<std::int32_t> ItemValues(const CComboBox& combo)
{
    std::vector<std::int32_t> values;
    for (int i = 0; i < combo.GetCount(); ++i)
        values.push_back(ItemValue(combo.GetItemData(i)));
    return values;
}

}  // namespace

IMPLEMENT_DYNAMIC(CVideoPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CVideoPage, CPropertyPage)
    ON_NOTIFY(UDN_DELTAPOS, IDC_ANTIALIAS_SPIN, &CVideoPage::OnAntialiasDeltaPos)
    ON_BN_CLICKED(IDC_DETAILED_OBJECTS, &CVideoPage::OnDetailedObjectsClicked)
    ON_CBN_SELCHANGE(IDC_RESOLUTION, &CVideoPage::OnResolutionChange)
    ON_BN_CLICKED(IDC_AUTODETECT, &CVideoPage::OnAutoDetect)
    ON_BN_CLICKED(IDC_DEPTH16, &CVideoPage::OnDepthClicked)
    ON_BN_CLICKED(IDC_DEPTH32, &CVideoPage::OnDepthClicked)
    ON_NOTIFY(UDN_DELTAPOS, IDC_ANISOTROPY_SPIN, &CVideoPage::OnAnisotropyDeltaPos)
END_MESSAGE_MAP()

CVideoPage::CVideoPage() : CPropertyPage(IDD_VIDEO)
{
    m_psp.dwFlags &= ~PSP_HASHELP;
}

CVideoPage::~CVideoPage() = default;

template <class Wrapper>
Wrapper& CVideoPage::Control(int id) const
{
    auto* control = dynamic_cast<Wrapper*>(GetDlgItem(id));
    if (control == nullptr) {
        throw std::logic_error("the Video page has no control " + std::to_string(id) + " of that kind");
    }
    return *control;
}

void CVideoPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RESOLUTION, m_cbResolution);
    DDX_Control(pDX, IDC_REFRESH_RATE, m_cbRefreshRate);
    DDX_Control(pDX, IDC_ANTIALIAS_SPIN, m_spinAntialias);
    DDX_Control(pDX, IDC_ANISOTROPY_SPIN, m_spinAnisotropy);
}

BOOL CVideoPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();

    CComboBox& textureQuality = Control<CComboBox>(IDC_TEXTURE_QUALITY);
    textureQuality.AddString(LoadString(IDS_LOW));
    textureQuality.AddString(LoadString(IDS_HIGH));

    CComboBox& lightmapQuality = Control<CComboBox>(IDC_LIGHTMAP_QUALITY);
    lightmapQuality.AddString(LoadString(IDS_LOW));
    lightmapQuality.AddString(LoadString(IDS_MEDIUM));
    lightmapQuality.AddString(LoadString(IDS_HIGH));

    Control<CSpinButtonCtrl>(IDC_DO_DISTANCE_SPIN).SetRange(0, 50);

    for (const std::int32_t mode : OfferedModes(AdapterOf(SheetConfigData(*this)))) {
        const int item = m_cbResolution.AddString(ModeText(mode));
        m_cbResolution.SetItemData(item, ItemData(mode));
    }

    if (m_cbResolution.GetCount() == 0) {
        AfxMessageBox(IDS_NO_VIDEO_MODES, MB_ICONWARNING | MB_OK);
        PostQuitMessage(0);
        return FALSE;
    }

    FillControls();

    const auto& arguments = AfxGetArguments();
    if (std::ranges::find(arguments, kAutoDetectArgument) != arguments.end()) {
        OnAutoDetect();
    }
    return TRUE;
}

void CVideoPage::FillControls()
{
    CConfigData& config = SheetConfigData(*this);
    const VideoPageShown shown = ShownOnPage(VideoOf(config), AdapterOf(config), ItemValues(m_cbResolution));

    m_cbResolution.SetCurSel(static_cast<int>(shown.modeItem));
    CheckRadioButton(IDC_DEPTH16, IDC_DEPTH32, shown.depth32Asked ? IDC_DEPTH32 : IDC_DEPTH16);
    CheckDlgButton(IDC_VSYNC, shown.vsync ? BST_CHECKED : BST_UNCHECKED);
    if (!shown.waterEnabled) GetDlgItem(IDC_WATER_REFLECTIONS)->EnableWindow(FALSE);
    CheckDlgButton(IDC_WATER_REFLECTIONS, shown.waterReflections ? BST_CHECKED : BST_UNCHECKED);

    CheckDlgButton(IDC_DETAILED_OBJECTS, shown.detailedObjects ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(IDC_DO_DISTANCE)->EnableWindow(shown.detailedObjects ? TRUE : FALSE);
    SetDlgItemInt(IDC_DO_DISTANCE, shown.doDrawDist, FALSE);

    m_spinAnisotropy.SetRange(0, static_cast<short>(LOWORD(shown.greatestAnisotropy)));
    m_spinAnisotropy.SetPos(static_cast<short>(LOWORD(shown.anisotropy)));
    ShowAnisotropy(shown.anisotropy);

    Control<CComboBox>(IDC_TEXTURE_QUALITY).SetCurSel(shown.textureItem);
    Control<CComboBox>(IDC_LIGHTMAP_QUALITY).SetCurSel(shown.lightmapItem);

    CheckDlgButton(IDC_BUMP_MAPPING, shown.bumpMapping ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_TEXTURE_COMPRESSION, shown.textureCompression ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_EYE_CANDY, shown.eyeCandy ? BST_CHECKED : BST_UNCHECKED);

    ShowRefreshRates(shown.listedRates);

    m_nMaxAntialias = shown.greatestAntialias;
    m_spinAntialias.SetRange(0, static_cast<short>(LOWORD(m_nMaxAntialias)));

    ShowDepthButtons(shown.depthButtons);

    m_cbRefreshRate.SetCurSel(static_cast<int>(shown.rateItem));

    m_spinAntialias.SetPos(static_cast<short>(LOWORD(shown.antialias)));
    ShowAntialias(static_cast<std::int32_t>(shown.antialias));
}

void CVideoPage::FillRefreshRates()
{
    const std::int32_t mode = ItemValue(m_cbResolution.GetItemData(m_cbResolution.GetCurSel()));
    const bool bits32 = IsDlgButtonChecked(IDC_DEPTH32) == BST_CHECKED;
    ShowRefreshRates(ListedRefreshRates(AdapterOf(SheetConfigData(*this)), mode, bits32));
}

void CVideoPage::ShowRefreshRates(const RateList& listed)
{
    m_cbRefreshRate.ResetContent();
    const int defaultItem = m_cbRefreshRate.AddString(LoadString(IDS_DEFAULT_RATE));
    m_cbRefreshRate.SetItemData(defaultItem, 0);
    for (std::int32_t rate : listed) {
        const int item = m_cbRefreshRate.AddString(std::to_string(static_cast<std::uint32_t>(rate)));
        m_cbRefreshRate.SetItemData(item, ItemData(rate));
    }
}

void CVideoPage::UpdateDepthButtons()
{
    const std::int32_t mode = ItemValue(m_cbResolution.GetItemData(m_cbResolution.GetCurSel()));
    ShowDepthButtons(DepthButtonsFor(AdapterOf(SheetConfigData(*this)), mode));
}

void CVideoPage::ShowDepthButtons(const DepthButtons& buttons)
{
    GetDlgItem(IDC_DEPTH16)->EnableWindow(TRUE);
    GetDlgItem(IDC_DEPTH32)->EnableWindow(TRUE);
    if (!buttons.enabled16) GetDlgItem(IDC_DEPTH16)->EnableWindow(FALSE);
    if (!buttons.enabled32) GetDlgItem(IDC_DEPTH32)->EnableWindow(FALSE);
    if (buttons.checks32)
        CheckRadioButton(IDC_DEPTH16, IDC_DEPTH32, *buttons.checks32 ? IDC_DEPTH32 : IDC_DEPTH16);
}

void CVideoPage::SelectRefreshRate(std::int32_t rate)
{
    m_cbRefreshRate.SetCurSel(static_cast<int>(ItemFor(ItemValues(m_cbRefreshRate), rate)));
}

void CVideoPage::ShowAntialias(std::int32_t level)
{
    m_nCurAntialias = level;
    if (level == 0) {
        SetDlgItemText(IDC_ANTIALIAS, LoadString(IDS_ANTIALIAS_OFF));
    } else {
        const std::int32_t samples = 1 << level;
        SetDlgItemText(IDC_ANTIALIAS, std::to_string(samples) + "X");
    }
}

void CVideoPage::ShowAnisotropy(std::uint32_t value)
{
    m_nCurAnisotropy = value;
    if (value == 0) {
        SetDlgItemText(IDC_ANISOTROPY, LoadString(IDS_ANISOTROPY_OFF));
    } else {
        SetDlgItemInt(IDC_ANISOTROPY, value, FALSE);
    }
}

void CVideoPage::OnAntialiasDeltaPos(NMUPDOWN* pNMUpDown, LRESULT* pResult)
{
    const int level = pNMUpDown->iPos + pNMUpDown->iDelta;
    if (level >= 0 && static_cast<std::uint32_t>(level) <= m_nMaxAntialias) {
        ShowAntialias(level);
    }
    *pResult = 0;
}

void CVideoPage::OnAnisotropyDeltaPos(NMUPDOWN* pNMUpDown, LRESULT* pResult)
{
    const int value = pNMUpDown->iPos + pNMUpDown->iDelta;
    int lower = 0;
    int upper = 0;
    m_spinAnisotropy.GetRange(lower, upper);
    if (value >= lower && value <= upper) {
        ShowAnisotropy(static_cast<std::uint32_t>(value));
    }
    *pResult = 0;
}

void CVideoPage::OnDetailedObjectsClicked()
{
    const bool detailed = IsDlgButtonChecked(IDC_DETAILED_OBJECTS) == BST_CHECKED;
    GetDlgItem(IDC_DO_DISTANCE)->EnableWindow(detailed ? TRUE : FALSE);
}

void CVideoPage::OnResolutionChange()
{
    UpdateDepthButtons();
    const std::int32_t rate = ItemValue(m_cbRefreshRate.GetItemData(m_cbRefreshRate.GetCurSel()));
    FillRefreshRates();
    SelectRefreshRate(rate);
}

void CVideoPage::OnDepthClicked()
{
    const std::int32_t rate = ItemValue(m_cbRefreshRate.GetItemData(m_cbRefreshRate.GetCurSel()));
    FillRefreshRates();
    SelectRefreshRate(rate);
}

void CVideoPage::OnAutoDetect()
{
    // An error out of detection takes the cursor down on its way to the
    // framework's report, and the controls keep what they showed.
    CWaitCursor wait;
    SheetConfigData(*this).DetectSettings();
    FillControls();
}

void CVideoPage::OnOK()
{
    const VideoPageChoice choice{
        .mode = ItemValue(m_cbResolution.GetItemData(m_cbResolution.GetCurSel())),
        .depth32 = IsDlgButtonChecked(IDC_DEPTH32) == BST_CHECKED,
        .refreshRate = ItemValue(m_cbRefreshRate.GetItemData(m_cbRefreshRate.GetCurSel())),
        .vsync = IsDlgButtonChecked(IDC_VSYNC) == BST_CHECKED,
        .antialias = static_cast<std::uint32_t>(m_nCurAntialias),
        .anisotropy = m_nCurAnisotropy,
        // The up-down's 0 to 50 is no limit on what the player types.
        .doDrawDist = GetDlgItemInt(IDC_DO_DISTANCE, nullptr, FALSE),
        .detailedChecked = IsDlgButtonChecked(IDC_DETAILED_OBJECTS) == BST_CHECKED,
        .textureItem = Control<CComboBox>(IDC_TEXTURE_QUALITY).GetCurSel(),
        .lightmapItem = Control<CComboBox>(IDC_LIGHTMAP_QUALITY).GetCurSel(),
        .textureCompression = IsDlgButtonChecked(IDC_TEXTURE_COMPRESSION) == BST_CHECKED,
        .bumpMapping = IsDlgButtonChecked(IDC_BUMP_MAPPING) == BST_CHECKED,
        .waterReflections = IsDlgButtonChecked(IDC_WATER_REFLECTIONS) == BST_CHECKED,
        .eyeCandy = IsDlgButtonChecked(IDC_EYE_CANDY) == BST_CHECKED};
    SheetConfigData(*this).SetVideo(StoredOnOK(choice));

    CPropertyPage::OnOK();
}
