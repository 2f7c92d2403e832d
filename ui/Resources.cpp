#include "ui/Resources.h"

#include "platform/win/Styles.h"

namespace {

using win::ControlKind;
using win::DialogItemTemplate;
using win::DialogTemplate;

// The style of each kind of control as the templates give it; a control adds
// its own bits to these.
constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
constexpr DWORD kGroupBox = BS_GROUPBOX;
constexpr DWORD kLabel = SS_LEFT | WS_GROUP;
constexpr DWORD kDropDownList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kLevelEdit = ES_LEFT | ES_READONLY | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kUpDown = UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS;
constexpr DWORD kTrackbar = TBS_HORZ | TBS_BOTH | TBS_NOTICKS | TBS_TOOLTIPS | WS_TABSTOP;

constexpr DWORD kPageStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr win::DialogFont kDialogFont{"MS Sans Serif", 8, 0, 0, 0};

const DialogItemTemplate kVideoItems[] = {
    {-1, ControlKind::GroupBox, "Основные", {5, 5, 160, 90}, kShown | kGroupBox},
    {-1, ControlKind::Static, "Разрешение:", {10, 15, 45, 8}, kShown | kLabel},
    {1000, ControlKind::ComboBox, "", {90, 15, 70, 60}, kShown | kDropDownList},
    {-1, ControlKind::Static, "Глубина цвета:", {10, 30, 52, 8}, kShown | kLabel},
    {1013, ControlKind::RadioButton, "16", {90, 30, 30, 10}, kShown | kRadio},
    {1014, ControlKind::RadioButton, "32", {125, 30, 30, 10}, kShown | kRadio},
    {-1, ControlKind::Static, "Частота развертки:", {10, 45, 68, 8}, kShown | kLabel},
    {1009, ControlKind::ComboBox, "", {90, 45, 70, 60}, kShown | kDropDownList},
    {1011, ControlKind::CheckBox, "VSync", {90, 60, 37, 10}, kShown | kCheck},
    {-1, ControlKind::Static, "Сглаживание:", {10, 74, 48, 8}, kShown | kLabel},
    {1001, ControlKind::Edit, "", {90, 75, 60, 14}, kShown | kLevelEdit},
    {1010, ControlKind::UpDown, "", {150, 75, 11, 10}, kShown | kUpDown},
    {-1, ControlKind::GroupBox, "Детализированные объекты", {5, 100, 160, 40}, kShown | kGroupBox},
    {1006, ControlKind::CheckBox, "Включить", {10, 110, 49, 10}, kShown | kCheck},
    {-1, ControlKind::Static, "Расстояние:", {20, 121, 43, 8}, kShown | kLabel},
    {1007, ControlKind::Edit, "", {70, 121, 35, 12},
     kShown | ES_LEFT | ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_DISABLED},
    {1008, ControlKind::UpDown, "", {105, 121, 11, 10}, kShown | kUpDown | UDS_SETBUDDYINT},
    {-1, ControlKind::GroupBox, "Текстуры", {170, 5, 165, 90}, kShown | kGroupBox},
    {-1, ControlKind::Static, "Анизотропная фильтрация:", {175, 15, 94, 8}, kShown | kLabel},
    {1015, ControlKind::Edit, "", {270, 15, 60, 14}, kShown | kLevelEdit},
    {1016, ControlKind::UpDown, "", {325, 15, 11, 10}, kShown | kUpDown},
    {-1, ControlKind::Static, "Качество текстур:", {175, 30, 62, 8}, kShown | kLabel},
    {1002, ControlKind::ComboBox, "", {255, 30, 75, 60}, kShown | kDropDownList},
    {-1, ControlKind::Static, "Качество освещения:", {175, 46, 74, 8}, kShown | kLabel},
    {1004, ControlKind::ComboBox, "", {255, 44, 75, 61}, kShown | kDropDownList},
    {1003, ControlKind::CheckBox, "Сжатие текстур", {175, 60, 69, 10}, kShown | kCheck},
    {1005, ControlKind::CheckBox, "Bump-mapping", {175, 70, 63, 10}, kShown | kCheck},
    {1017, ControlKind::CheckBox, "Отражения в воде", {175, 80, 78, 10}, kShown | kCheck},
    {1021, ControlKind::CheckBox, "Декор", {260, 60, 38, 10}, kShown | kCheck},
    {1012, ControlKind::PushButton, "Автоматическое определение настроек", {170, 115, 165, 14},
     kShown | BS_PUSHBUTTON | WS_TABSTOP},
};

// Everything after the check box starts hidden: the page shows it when sound is on.
const DialogItemTemplate kAudioItems[] = {
    {1014, ControlKind::CheckBox, "Включить", {5, 5, 49, 10}, 0x50010003},
    {-1, ControlKind::Static, "Качество:", {5, 20, 34, 8}, 0x40020000},
    {1020, ControlKind::RadioButton, "Низкое", {50, 20, 41, 10}, 0x40000009},
    {1021, ControlKind::RadioButton, "Высокое", {95, 20, 46, 10}, 0x40000009},
    {-1, ControlKind::GroupBox, "Громкость", {5, 35, 165, 77}, 0x40000007},
    {-1, ControlKind::Static, "Основная:", {10, 50, 36, 8}, 0x40020000},
    {1015, ControlKind::Trackbar, "", {55, 50, 110, 10}, 0x40010118},
    {-1, ControlKind::Static, "Музыка:", {10, 65, 30, 8}, 0x40020000},
    {1016, ControlKind::Trackbar, "", {55, 65, 110, 10}, 0x40010118},
    {-1, ControlKind::Static, "Голос:", {10, 80, 23, 8}, 0x40020000},
    {1017, ControlKind::Trackbar, "", {55, 80, 110, 10}, 0x40010118},
    {-1, ControlKind::Static, "Эффекты:", {10, 95, 35, 8}, 0x40020000},
    {1018, ControlKind::Trackbar, "", {55, 95, 110, 10}, 0x40010118},
};

// The audio styles above are the template's numbers; they must say what the
// named bits say.
static_assert(0x50010003 == (kShown | kCheck));
static_assert(0x40020000 == (WS_CHILD | kLabel));
static_assert(0x40000009 == (WS_CHILD | kRadio));
static_assert(0x40000007 == (WS_CHILD | kGroupBox));
static_assert(0x40010118 == (WS_CHILD | kTrackbar));
static_assert(0x80c800c0 == kPageStyle);
static_assert(0x34 == kUpDown);

const DialogTemplate kDialogs[] = {
    {IDD_VIDEO, kPageStyle, "Видео", kDialogFont, 342, 146, kVideoItems},
    {IDD_AUDIO, kPageStyle, "Звук", kDialogFont, 175, 118, kAudioItems},
};

const win::StringResource kStrings[] = {
    {IDS_CAPTION, "Настройки Quillfen"},
    {IDS_NO_VIDEO_MODES, "Видео карта не поддерживает ни один из необходимых видео режимов"},
    {IDS_ANTIALIAS_OFF, "(отключен)"},
    {IDS_ANISOTROPY_OFF, "(отключена)"},
    {IDS_DEFAULT_RATE, "(по умолчанию)"},
    {IDS_LOW, "Низкое"},
    {IDS_MEDIUM, "Среднее"},
    {IDS_HIGH, "Высокое"},
    {IDS_SAVE_FAILED, "Не удалось сохранить настройки в файл\n%1\n\nПричина: %2"},
    {IDS_FIRST_RUN_FAILED,
     "Настройки сохранены, но отметку о первом запуске не удалось записать в файл\n%1\n\n"
     "Причина: %2"},
};

const win::ResourceModule kResources{kDialogs, kStrings};

}  // namespace

const win::ResourceModule& ConfigResources()
{
    return kResources;
}
