#include "ui/ConfigResources.h"

#include "platform/win/Styles.h"
#include "ui/AudioPageIds.h"
#include "ui/VideoPageIds.h"

namespace {

using win::ControlKind;
using win::DialogItemTemplate;
using win::DialogTemplate;

// The id of a control the page never asks for: labels and group boxes.
constexpr int IDC_STATIC = -1;

// The style of each kind of control as the templates give it; a control adds
// its own bits to these.
constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
constexpr DWORD kHidden = WS_CHILD;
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

// The tables below are kept one row a line, out of the formatter's reach.
// clang-format off
const DialogItemTemplate kVideoItems[] = {
    {IDC_STATIC, ControlKind::GroupBox, "Основные", {5, 5, 160, 90}, kShown | kGroupBox},
    {IDC_STATIC, ControlKind::Static, "Разрешение:", {10, 15, 45, 8}, kShown | kLabel},
    {IDC_RESOLUTION, ControlKind::ComboBox, "", {90, 15, 70, 60}, kShown | kDropDownList},
    {IDC_STATIC, ControlKind::Static, "Глубина цвета:", {10, 30, 52, 8}, kShown | kLabel},
    {IDC_DEPTH16, ControlKind::RadioButton, "16", {90, 30, 30, 10}, kShown | kRadio},
    {IDC_DEPTH32, ControlKind::RadioButton, "32", {125, 30, 30, 10}, kShown | kRadio},
    {IDC_STATIC, ControlKind::Static, "Частота развертки:", {10, 45, 68, 8}, kShown | kLabel},
    {IDC_REFRESH_RATE, ControlKind::ComboBox, "", {90, 45, 70, 60}, kShown | kDropDownList},
    {IDC_VSYNC, ControlKind::CheckBox, "VSync", {90, 60, 37, 10}, kShown | kCheck},
    {IDC_STATIC, ControlKind::Static, "Сглаживание:", {10, 74, 48, 8}, kShown | kLabel},
    {IDC_ANTIALIAS, ControlKind::Edit, "", {90, 75, 60, 14}, kShown | kLevelEdit},
    {IDC_ANTIALIAS_SPIN, ControlKind::UpDown, "", {150, 75, 11, 10}, kShown | kUpDown},
    {IDC_STATIC, ControlKind::GroupBox, "Детализированные объекты", {5, 100, 160, 40}, kShown | kGroupBox},
    {IDC_DETAILED_OBJECTS, ControlKind::CheckBox, "Включить", {10, 110, 49, 10}, kShown | kCheck},
    {IDC_STATIC, ControlKind::Static, "Расстояние:", {20, 121, 43, 8}, kShown | kLabel},
    {IDC_DO_DISTANCE, ControlKind::Edit, "", {70, 121, 35, 12}, kShown | ES_LEFT | ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_DISABLED},
    {IDC_DO_DISTANCE_SPIN, ControlKind::UpDown, "", {105, 121, 11, 10}, kShown | kUpDown | UDS_SETBUDDYINT},
    {IDC_STATIC, ControlKind::GroupBox, "Текстуры", {170, 5, 165, 90}, kShown | kGroupBox},
    {IDC_STATIC, ControlKind::Static, "Анизотропная фильтрация:", {175, 15, 94, 8}, kShown | kLabel},
    {IDC_ANISOTROPY, ControlKind::Edit, "", {270, 15, 60, 14}, kShown | kLevelEdit},
    {IDC_ANISOTROPY_SPIN, ControlKind::UpDown, "", {325, 15, 11, 10}, kShown | kUpDown},
    {IDC_STATIC, ControlKind::Static, "Качество текстур:", {175, 30, 62, 8}, kShown | kLabel},
    {IDC_TEXTURE_QUALITY, ControlKind::ComboBox, "", {255, 30, 75, 60}, kShown | kDropDownList},
    {IDC_STATIC, ControlKind::Static, "Качество освещения:", {175, 46, 74, 8}, kShown | kLabel},
    {IDC_LIGHTMAP_QUALITY, ControlKind::ComboBox, "", {255, 44, 75, 61}, kShown | kDropDownList},
    {IDC_TEXTURE_COMPRESSION, ControlKind::CheckBox, "Сжатие текстур", {175, 60, 69, 10}, kShown | kCheck},
    {IDC_BUMP_MAPPING, ControlKind::CheckBox, "Bump-mapping", {175, 70, 63, 10}, kShown | kCheck},
    {IDC_WATER_REFLECTIONS, ControlKind::CheckBox, "Отражения в воде", {175, 80, 78, 10}, kShown | kCheck},
    {IDC_EYE_CANDY, ControlKind::CheckBox, "Декор", {260, 60, 38, 10}, kShown | kCheck},
    {IDC_AUTODETECT, ControlKind::PushButton, "Автоматическое определение настроек", {170, 115, 165, 14}, kShown | BS_PUSHBUTTON | WS_TABSTOP},
};

// Everything after the check box starts hidden: the page shows it when sound is on.
const DialogItemTemplate kAudioItems[] = {
    {IDC_AUDIO_ENABLED, ControlKind::CheckBox, "Включить", {5, 5, 49, 10}, kShown | kCheck},
    {IDC_STATIC, ControlKind::Static, "Качество:", {5, 20, 34, 8}, kHidden | kLabel},
    {IDC_AUDIO_LOW_RATE, ControlKind::RadioButton, "Низкое", {50, 20, 41, 10}, kHidden | kRadio},
    {IDC_AUDIO_HIGH_RATE, ControlKind::RadioButton, "Высокое", {95, 20, 46, 10}, kHidden | kRadio},
    {IDC_STATIC, ControlKind::GroupBox, "Громкость", {5, 35, 165, 77}, kHidden | kGroupBox},
    {IDC_STATIC, ControlKind::Static, "Основная:", {10, 50, 36, 8}, kHidden | kLabel},
    {IDC_AUDIO_MASTER, ControlKind::Trackbar, "", {55, 50, 110, 10}, kHidden | kTrackbar},
    {IDC_STATIC, ControlKind::Static, "Музыка:", {10, 65, 30, 8}, kHidden | kLabel},
    {IDC_AUDIO_MUSIC, ControlKind::Trackbar, "", {55, 65, 110, 10}, kHidden | kTrackbar},
    {IDC_STATIC, ControlKind::Static, "Голос:", {10, 80, 23, 8}, kHidden | kLabel},
    {IDC_AUDIO_VOICE, ControlKind::Trackbar, "", {55, 80, 110, 10}, kHidden | kTrackbar},
    {IDC_STATIC, ControlKind::Static, "Эффекты:", {10, 95, 35, 8}, kHidden | kLabel},
    {IDC_AUDIO_SOUNDS, ControlKind::Trackbar, "", {55, 95, 110, 10}, kHidden | kTrackbar},
};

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
    {IDS_SAVE_FAILED,
     "Не удалось сохранить настройки в файл\n%1\n\nПричина: %2\n\n"
     "Устраните причину и нажмите «Повторить». «Отмена» закроет программу, и изменения будут потеряны."},
    {IDS_FIRST_RUN_FAILED,
     "Настройки сохранены, но отметку о первом запуске не удалось записать в файл\n%1\n\n"
     "Причина: %2\n\nУстраните причину и нажмите «Повторить». «Отмена» закроет программу без этой отметки."},
    {IDS_IS_FIFO, "это именованный канал (FIFO), а не файл"},
    {IDS_IS_DEVICE, "это устройство, а не файл"},
    {IDS_IS_SOCKET, "это сокет, а не файл"},
    {IDS_FILE_LOCKED, "файл занят: другая программа держит его открытым с блокировкой"},
    {IDS_FILE_REPLACED, "пока шло сохранение, другая программа раз за разом заменяла файл своим; он оставлен таким, каким она его записала"},
    {IDS_KEPT_UNREADABLE, "файл нельзя прочитать (нет прав на чтение), поэтому он оставлен как есть"},
    {IDS_KEPT_TOO_LARGE, "файл слишком велик для файла настроек (больше 256 МиБ) и не был прочитан, поэтому он оставлен как есть"},
    {IDS_NO_PERMISSION, "нет прав доступа к файлу или к его папке"},
    {IDS_READ_ONLY_FILE_SYSTEM, "диск, на котором лежит файл, доступен только для чтения"},
    {IDS_NO_SPACE, "на диске не осталось свободного места"},
    {IDS_QUOTA_EXCEEDED, "превышена дисковая квота: место, отведённое пользователю на диске, исчерпано"},
    {IDS_IO_ERROR, "ошибка ввода-вывода: диск не смог прочитать или записать данные"},
    {IDS_NOT_FOUND, "файл или папка, в которой он должен лежать, не найдены"},
    {IDS_NAME_TOO_LONG, "слишком длинное имя файла или путь к нему"},
    {IDS_TOO_MANY_LINKS, "у файла или его папки слишком много ссылок"},
    {IDS_LINK_LOOP, "слишком много символьных ссылок на пути к файлу: возможно, они замкнуты в кольцо"},
    {IDS_NOT_ONE_ENCODING, "файл не является текстом в одной кодировке (возможно, его так записала другая программа), поэтому он оставлен как есть"},
    {IDS_SAVE_WAITING, "Запись в файл\n%1\n\nФайл занят: другая программа держит его открытым с блокировкой. Ожидание, пока она его освободит..."},
};

// clang-format on

const win::ResourceModule kResources{kDialogs, kStrings};

}  // namespace

const win::ResourceModule& ConfigResources()
{
    return kResources;
}
