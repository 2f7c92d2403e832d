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
#include "settings/ResolutionTable.h"
#include "ui/ConfigResources.h"
#include "ui/SheetData.h"
#include "ui/VideoPageIds.h"
#include "ui/VideoPageValues.h"

namespace {

// What combo 1000 shows for each ResolutionTable mode.
constexpr const char* kModeTexts[kResolutionCount] = {"800x600", "1024x768", "1280x1024"};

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

    for (const std::int32_t mode : OfferedModes(SheetConfigData(*this).m_pRenderer)) {
        const int item = m_cbResolution.AddString(kModeTexts[mode]);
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
    IRendererDescriptor* renderer = config.m_pRenderer;

    // The record's mode, else the first one offered.
    m_cbResolution.SetCurSel(static_cast<int>(ItemFor(ItemValues(m_cbResolution), config.m_nResolution)));

    CheckRadioButton(IDC_DEPTH16, IDC_DEPTH32, config.m_bDepth32 ? IDC_DEPTH32 : IDC_DEPTH16);

    CheckDlgButton(IDC_VSYNC, config.m_bVSync ? BST_CHECKED : BST_UNCHECKED);

    // The record keeps its wish; only the box says the adapter cannot.
    if (renderer->SupportsWaterReflections()) {
        CheckDlgButton(IDC_WATER_REFLECTIONS, config.m_bWaterReflections ? BST_CHECKED : BST_UNCHECKED);
    } else {
        GetDlgItem(IDC_WATER_REFLECTIONS)->EnableWindow(FALSE);
        CheckDlgButton(IDC_WATER_REFLECTIONS, BST_UNCHECKED);
    }

    CheckDlgButton(IDC_DETAILED_OBJECTS, config.m_bDetailedObjects ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(IDC_DO_DISTANCE)->EnableWindow(config.m_bDetailedObjects ? TRUE : FALSE);
    SetDlgItemInt(IDC_DO_DISTANCE, config.m_nDODrawDist, FALSE);

    // The stored value is shown as it stands, even above the range.
    m_spinAnisotropy.SetRange(0, static_cast<short>(LOWORD(renderer->GetMaxAnisotropy())));
    m_spinAnisotropy.SetPos(static_cast<short>(LOWORD(config.m_nTexAnisotropy)));
    ShowAnisotropy(config.m_nTexAnisotropy);

    Control<CComboBox>(IDC_TEXTURE_QUALITY).SetCurSel(TextureQualityItem(config.m_nTextureQuality));
    Control<CComboBox>(IDC_LIGHTMAP_QUALITY).SetCurSel(LightmapQualityItem(config.m_nLightmapQuality));

    CheckDlgButton(IDC_BUMP_MAPPING, config.m_bBumpMapping ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_TEXTURE_COMPRESSION, config.m_bTextureCompression ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_EYE_CANDY, config.m_bEyeCandy ? BST_CHECKED : BST_UNCHECKED);

    // The rate list and the antialias range go by the depth the record asks
    // for, although the depth buttons may switch it below: the list then
    // stays until the player changes the mode or the depth, the range until
    // the page is filled again.
    FillRefreshRates();

    const bool bits32 = IsDlgButtonChecked(IDC_DEPTH32) == BST_CHECKED;
    m_nMaxAntialias = GreatestAntialiasLevel(renderer, bits32);
    m_spinAntialias.SetRange(0, static_cast<short>(LOWORD(m_nMaxAntialias)));

    UpdateDepthButtons();

    SelectRefreshRate(config.m_nRefreshRate);

    const std::uint32_t level = std::min(config.m_nAntialias, m_nMaxAntialias);
    m_spinAntialias.SetPos(static_cast<short>(LOWORD(level)));
    ShowAntialias(static_cast<std::int32_t>(level));
}

void CVideoPage::FillRefreshRates()
{
    const std::int32_t mode = ItemValue(m_cbResolution.GetItemData(m_cbResolution.GetCurSel()));
    const bool bits32 = IsDlgButtonChecked(IDC_DEPTH32) == BST_CHECKED;

    m_cbRefreshRate.ResetContent();
    const int defaultItem = m_cbRefreshRate.AddString(LoadString(IDS_DEFAULT_RATE));
    m_cbRefreshRate.SetItemData(defaultItem, 0);
    for (std::int32_t rate : ListedRefreshRates(SheetConfigData(*this).m_pRenderer, mode, bits32)) {
        const int item = m_cbRefreshRate.AddString(std::to_string(static_cast<std::uint32_t>(rate)));
        m_cbRefreshRate.SetItemData(item, ItemData(rate));
    }
}

void CVideoPage::UpdateDepthButtons()
{
    GetDlgItem(IDC_DEPTH16)->EnableWindow(TRUE);
    GetDlgItem(IDC_DEPTH32)->EnableWindow(TRUE);

    const std::int32_t mode = ItemValue(m_cbResolution.GetItemData(m_cbResolution.GetCurSel()));
    const DepthButtons buttons = DepthButtonsFor(SheetConfigData(*this).m_pRenderer, mode);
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
    CConfigData& config = SheetConfigData(*this);

    config.m_nResolution = ItemValue(m_cbResolution.GetItemData(m_cbResolution.GetCurSel()));
    config.m_bDepth32 = IsDlgButtonChecked(IDC_DEPTH32) == BST_CHECKED;
    config.m_nRefreshRate = ItemValue(m_cbRefreshRate.GetItemData(m_cbRefreshRate.GetCurSel()));
    config.m_bVSync = IsDlgButtonChecked(IDC_VSYNC) == BST_CHECKED;
    config.m_nAntialias = static_cast<std::uint32_t>(m_nCurAntialias);
    config.m_nTexAnisotropy = m_nCurAnisotropy;
    // The up-down's 0 to 50 is no limit on what the player types.
    config.m_nDODrawDist = GetDlgItemInt(IDC_DO_DISTANCE, nullptr, FALSE);
    config.m_bDetailedObjects =
        DetailedObjectsOf(config.m_nDODrawDist, IsDlgButtonChecked(IDC_DETAILED_OBJECTS) == BST_CHECKED);
    config.m_nTextureQuality = TextureQualityOf(Control<CComboBox>(IDC_TEXTURE_QUALITY).GetCurSel());
    config.m_nLightmapQuality = LightmapQualityOf(Control<CComboBox>(IDC_LIGHTMAP_QUALITY).GetCurSel());
    config.m_bTextureCompression = IsDlgButtonChecked(IDC_TEXTURE_COMPRESSION) == BST_CHECKED;
    config.m_bBumpMapping = IsDlgButtonChecked(IDC_BUMP_MAPPING) == BST_CHECKED;
    config.m_bWaterReflections = IsDlgButtonChecked(IDC_WATER_REFLECTIONS) == BST_CHECKED;
    config.m_bEyeCandy = IsDlgButtonChecked(IDC_EYE_CANDY) == BST_CHECKED;

    CPropertyPage::OnOK();
}
