#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sys/AtomicFileWriter.h"
#include "libs/base/FileRead.h"
#include "libs/base/GameFiles.h"
#include "platform/win/Window.h"
#include "platform/win/controls/UpDown.h"
#include "ui/ConfigResources.h"
#include "settings/KeptUnread.h"
#include "ui/FailureReason.h"

namespace {

using win::ControlKind;

struct Expected {
    int id;
    ControlKind kind;
    const char* text;
    short x, y, cx, cy;
    DWORD style;
};

constexpr auto G = ControlKind::GroupBox;
constexpr auto S = ControlKind::Static;
constexpr auto C = ControlKind::ComboBox;
constexpr auto R = ControlKind::RadioButton;
constexpr auto X = ControlKind::CheckBox;
constexpr auto E = ControlKind::Edit;
constexpr auto U = ControlKind::UpDown;
constexpr auto P = ControlKind::PushButton;
constexpr auto T = ControlKind::Trackbar;

const Expected kVideo[] = {
    {-1, G, "Основные", 5, 5, 160, 90, 0x50000007},
    {-1, S, "Разрешение:", 10, 15, 45, 8, 0x50020000},
    {1000, C, "", 90, 15, 70, 60, 0x50210003},
    {-1, S, "Глубина цвета:", 10, 30, 52, 8, 0x50020000},
    {1013, R, "16", 90, 30, 30, 10, 0x50000009},
    {1014, R, "32", 125, 30, 30, 10, 0x50000009},
    {-1, S, "Частота развертки:", 10, 45, 68, 8, 0x50020000},
    {1009, C, "", 90, 45, 70, 60, 0x50210003},
    {1011, X, "VSync", 90, 60, 37, 10, 0x50010003},
    {-1, S, "Сглаживание:", 10, 74, 48, 8, 0x50020000},
    {1001, E, "", 90, 75, 60, 14, 0x50810880},
    {1010, U, "", 150, 75, 11, 10, 0x50000034},
    {-1, G, "Детализированные объекты", 5, 100, 160, 40, 0x50000007},
    {1006, X, "Включить", 10, 110, 49, 10, 0x50010003},
    {-1, S, "Расстояние:", 20, 121, 43, 8, 0x50020000},
    {1007, E, "", 70, 121, 35, 12, 0x58812080},
    {1008, U, "", 105, 121, 11, 10, 0x50000036},
    {-1, G, "Текстуры", 170, 5, 165, 90, 0x50000007},
    {-1, S, "Анизотропная фильтрация:", 175, 15, 94, 8, 0x50020000},
    {1015, E, "", 270, 15, 60, 14, 0x50810880},
    {1016, U, "", 325, 15, 11, 10, 0x50000034},
    {-1, S, "Качество текстур:", 175, 30, 62, 8, 0x50020000},
    {1002, C, "", 255, 30, 75, 60, 0x50210003},
    {-1, S, "Качество освещения:", 175, 46, 74, 8, 0x50020000},
    {1004, C, "", 255, 44, 75, 61, 0x50210003},
    {1003, X, "Сжатие текстур", 175, 60, 69, 10, 0x50010003},
    {1005, X, "Bump-mapping", 175, 70, 63, 10, 0x50010003},
    {1017, X, "Отражения в воде", 175, 80, 78, 10, 0x50010003},
    {1021, X, "Декор", 260, 60, 38, 10, 0x50010003},
    {1012, P, "Автоматическое определение настроек", 170, 115, 165, 14, 0x50010000},
};

const Expected kAudio[] = {
    {1014, X, "Включить", 5, 5, 49, 10, 0x50010003},  {-1, S, "Качество:", 5, 20, 34, 8, 0x40020000},
    {1020, R, "Низкое", 50, 20, 41, 10, 0x40000009},  {1021, R, "Высокое", 95, 20, 46, 10, 0x40000009},
    {-1, G, "Громкость", 5, 35, 165, 77, 0x40000007}, {-1, S, "Основная:", 10, 50, 36, 8, 0x40020000},
    {1015, T, "", 55, 50, 110, 10, 0x40010118},       {-1, S, "Музыка:", 10, 65, 30, 8, 0x40020000},
    {1016, T, "", 55, 65, 110, 10, 0x40010118},       {-1, S, "Голос:", 10, 80, 23, 8, 0x40020000},
    {1017, T, "", 55, 80, 110, 10, 0x40010118},       {-1, S, "Эффекты:", 10, 95, 35, 8, 0x40020000},
    {1018, T, "", 55, 95, 110, 10, 0x40010118},
};

class TemplatesTest : public ::testing::Test {
protected:
    void SetUp() override { win::UseResources(ConfigResources()); }
};

void ExpectItems(const win::DialogTemplate& dialog, std::span<const Expected> expected)
{
    ASSERT_EQ(dialog.items.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const win::DialogItemTemplate& item = dialog.items[i];
        const Expected& e = expected[i];
        SCOPED_TRACE("control #" + std::to_string(i + 1) + " " + e.text);
        EXPECT_EQ(item.id, e.id);
        EXPECT_EQ(item.kind, e.kind);
        EXPECT_STREQ(item.text, e.text);
        EXPECT_EQ(item.rect, (win::DialogRect{e.x, e.y, e.cx, e.cy}));
        EXPECT_EQ(item.style, e.style) << std::hex << item.style << " != " << e.style;
    }
}

TEST_F(TemplatesTest, VideoPageTemplate)
{
    const win::DialogTemplate* video = win::FindDialogTemplate(103);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->style, 0x80c800c0u);
    EXPECT_STREQ(video->caption, "Видео");
    EXPECT_STREQ(video->font.faceName, "MS Sans Serif");
    EXPECT_EQ(video->font.pointSize, 8);
    EXPECT_EQ(video->cx, 342);
    EXPECT_EQ(video->cy, 146);
    ExpectItems(*video, kVideo);
}

TEST_F(TemplatesTest, AudioPageTemplate)
{
    const win::DialogTemplate* audio = win::FindDialogTemplate(104);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->style, 0x80c800c0u);
    EXPECT_STREQ(audio->caption, "Звук");
    EXPECT_STREQ(audio->font.faceName, "MS Sans Serif");
    EXPECT_EQ(audio->font.pointSize, 8);
    EXPECT_EQ(audio->font.weight, 0);
    EXPECT_EQ(audio->font.italic, 0);
    EXPECT_EQ(audio->font.charset, 0);
    EXPECT_EQ(audio->cx, 175);
    EXPECT_EQ(audio->cy, 118);
    ExpectItems(*audio, kAudio);
    EXPECT_EQ(win::FindDialogTemplate(105), nullptr);
}

TEST_F(TemplatesTest, StringTable)
{
    const std::vector<std::string> expected = {
        "Настройки Quillfen",
        "Видео карта не поддерживает ни один из необходимых видео режимов",
        "(отключен)",
        "(отключена)",
        "(по умолчанию)",
        "Низкое",
        "Среднее",
        "Высокое",
    };
    for (UINT id = 129; id <= 136; ++id) {
        EXPECT_EQ(LoadString(id), expected[id - 129]) << id;
    }
    EXPECT_EQ(LoadString(128), "");
    EXPECT_EQ(LoadString(157), "");
}

// What follows "Причина:" when a file could not be written: the program's
// own words for what the system has none for and for the errors a player
// meets; the system's words for any other.
TEST_F(TemplatesTest, ReasonsThePlayerReads)
{
    const std::pair<int, const char*> reasons[] = {
        {base::kErrorIsFifo, "это именованный канал (FIFO), а не файл"},
        {base::kErrorIsDevice, "это устройство, а не файл"},
        {base::kErrorIsSocket, "это сокет, а не файл"},
        {sys::kErrorLocked, "файл занят: другая программа держит его открытым с блокировкой"},
        {sys::kErrorReplaced,
         "пока шло сохранение, другая программа раз за разом заменяла файл своим; он оставлен "
         "таким, каким она его записала"},
        {kErrorKeptUnreadable, "файл нельзя прочитать (нет прав на чтение), поэтому он оставлен как есть"},
        {kErrorKeptTooLarge,
         "файл слишком велик для файла настроек (больше 256 МиБ) и не был прочитан, поэтому он "
         "оставлен как есть"},
        {EACCES, "нет прав доступа к файлу или к его папке"},
        {EPERM, "нет прав доступа к файлу или к его папке"},
        {EROFS, "диск, на котором лежит файл, доступен только для чтения"},
        {ENOSPC, "на диске не осталось свободного места"},
        {EDQUOT, "превышена дисковая квота: место, отведённое пользователю на диске, исчерпано"},
        {EIO, "ошибка ввода-вывода: диск не смог прочитать или записать данные"},
        {ENOENT, "файл или папка, в которой он должен лежать, не найдены"},
        {ENAMETOOLONG, "слишком длинное имя файла или путь к нему"},
        {EMLINK, "у файла или его папки слишком много ссылок"},
        {ELOOP, "слишком много символьных ссылок на пути к файлу: возможно, они замкнуты в кольцо"},
        {EILSEQ,
         "файл не является текстом в одной кодировке (возможно, его так записала другая программа), "
         "поэтому он оставлен как есть"},
        {ENOTDIR, std::strerror(ENOTDIR)},
        {EXDEV, std::strerror(EXDEV)},
    };
    for (const auto& [error, text] : reasons)
        EXPECT_EQ(FailureReason(error), text) << error;
}

// The string table writes the size limit out: it must be the limit the
// data files are read up to.
TEST_F(TemplatesTest, TooLargeReasonNamesTheDataFileLimit)
{
    const std::string limit = "(больше " + std::to_string(kMaxDataFileMiB) + " МиБ)";
    EXPECT_NE(FailureReason(kErrorKeptTooLarge).find(limit), std::string::npos) << limit;
}

TEST_F(TemplatesTest, CreatedVideoPageHasItsBuddiesAndStartStates)
{
    win::Window* page =
        win::CreateDialogFromTemplate(*win::FindDialogTemplate(103), nullptr, WS_CHILD | WS_VISIBLE);
    const auto buddy = [&](int id) { return win::As<win::UpDown>(page->FindChild(id))->Buddy(); };
    EXPECT_EQ(buddy(1010), page->FindChild(1001));
    EXPECT_EQ(buddy(1008), page->FindChild(1007));
    EXPECT_EQ(buddy(1016), page->FindChild(1015));
    EXPECT_FALSE(page->FindChild(1007)->IsEnabled());
    EXPECT_TRUE(page->FindChild(1008)->IsEnabled());
    win::DestroyWindow(page);
}

TEST_F(TemplatesTest, CreatedAudioPageShowsOnlyItsCheckBox)
{
    win::Window* page =
        win::CreateDialogFromTemplate(*win::FindDialogTemplate(104), nullptr, WS_CHILD | WS_VISIBLE);
    ASSERT_EQ(page->ChildCount(), 13u);
    EXPECT_TRUE(page->Child(0)->IsVisible());
    for (std::size_t i = 1; i < page->ChildCount(); ++i) {
        EXPECT_FALSE(page->Child(i)->IsVisible()) << i;
    }
    win::DestroyWindow(page);
}

}  // namespace
