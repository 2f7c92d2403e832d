// The names a screen reader reads for the controls of the real pages, and
// the label each one takes its name from.
#include <span>
#include <string>

#include <gtest/gtest.h>

#include "platform/win/AccessibleNames.h"
#include "platform/win/Window.h"
#include "ui/ConfigResources.h"

namespace {

struct Named {
    int id;
    const char* name;
    bool labelled;  // named by the static before it, not by its own text
};

class AccessibleNamesTest : public ::testing::Test {
protected:
    void SetUp() override { win::UseResources(ConfigResources()); }
    void TearDown() override { win::DestroyWindow(page); }

    void Open(UINT templateId)
    {
        page = win::CreateDialogFromTemplate(*win::FindDialogTemplate(templateId), nullptr, WS_CHILD);
    }

    void Expect(std::span<const Named> controls)
    {
        for (const Named& control : controls) {
            Expect(control);
        }
    }

    void Expect(const Named& control)
    {
        SCOPED_TRACE(control.id);
        const win::Window& window = *page->FindChild(control.id);
        EXPECT_EQ(win::AccessibleNameOf(window), control.name);
        const win::Window* label = win::LabelOf(window);
        ASSERT_EQ(label != nullptr, control.labelled);
        if (label) {
            EXPECT_EQ(label->Kind(), win::ControlKind::Static);
            EXPECT_EQ(label->Text(), control.name);
        }
    }

    win::Window* page = nullptr;
};

TEST_F(AccessibleNamesTest, EveryControlOfTheVideoPage)
{
    Open(103);
    EXPECT_EQ(win::AccessibleNameOf(*page), "Видео");
    const Named controls[] = {
        {1000, "Разрешение:", true},
        {1013, "16", false},
        {1014, "32", false},
        {1009, "Частота развертки:", true},
        {1011, "VSync", false},
        {1001, "Сглаживание:", true},
        {1010, "Сглаживание:", true},  // the up-down past its buddy edit
        {1006, "Включить", false},
        {1007, "Расстояние:", true},
        {1008, "Расстояние:", true},
        {1015, "Анизотропная фильтрация:", true},
        {1016, "Анизотропная фильтрация:", true},
        {1002, "Качество текстур:", true},
        {1004, "Качество освещения:", true},
        {1003, "Сжатие текстур", false},
        {1005, "Bump-mapping", false},
        {1017, "Отражения в воде", false},
        {1021, "Декор", false},
        {1012, "Автоматическое определение настроек", false},
    };
    Expect(controls);
    // Group boxes and statics are read by their own text.
    EXPECT_EQ(win::AccessibleNameOf(*page->Child(0)), "Основные");
    EXPECT_EQ(win::LabelOf(*page->Child(1)), nullptr);
}

TEST_F(AccessibleNamesTest, EveryControlOfTheAudioPage)
{
    Open(104);
    // Each trackbar is labelled by the static of its own line; the group
    // box before the first of them names nothing but itself.
    const Named controls[] = {
        {1014, "Включить", false}, {1020, "Низкое", false}, {1021, "Высокое", false}, {1015, "Основная:", true},
        {1016, "Музыка:", true},   {1017, "Голос:", true},  {1018, "Эффекты:", true},
    };
    Expect(controls);
}

TEST(AccessibleNameRule, ControlsBeforeAnyStaticAndMnemonics)
{
    win::Window* dialog = win::CreateWindowFromParams(nullptr, {win::ControlKind::Dialog, -1, "&Звук", 0, {}});
    auto add = [&](win::ControlKind kind, int id, const char* text) {
        win::CreateWindowFromParams(dialog, {kind, id, text, WS_CHILD | WS_VISIBLE, {}});
    };
    add(win::ControlKind::Edit, 1, "typed text is no name");
    add(win::ControlKind::GroupBox, -1, "Рамка");
    add(win::ControlKind::ComboBox, 2, "");
    add(win::ControlKind::Static, -1, "&Громкость && баланс:");
    add(win::ControlKind::PushButton, 3, "&OK");
    add(win::ControlKind::Trackbar, 4, "");

    EXPECT_EQ(win::AccessibleNameOf(*dialog), "Звук");
    // No static before it: no name, rather than the group box's or its own text.
    EXPECT_EQ(win::AccessibleNameOf(*dialog->FindChild(1)), "");
    EXPECT_EQ(win::AccessibleNameOf(*dialog->FindChild(2)), "");
    EXPECT_EQ(win::AccessibleNameOf(*dialog->FindChild(3)), "OK");
    EXPECT_EQ(win::AccessibleNameOf(*dialog->FindChild(4)), "Громкость & баланс:");
    win::DestroyWindow(dialog);
}

}  // namespace
