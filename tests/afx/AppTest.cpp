#include <cstdlib>
#include <functional>

#include "platform/afx/FormatString.h"
#include "platform/afx/WinMain.h"
#include "tests/afx/TestDialogs.h"

namespace {

class TestApp : public CWinApp {
public:
    using CWinApp::CWinApp;
    BOOL InitInstance() override { return start(); }
    std::function<BOOL()> start;
};

int RunMain(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    return AfxWinMain(static_cast<int>(argv.size()), argv.data());
}

TEST_F(AfxTest, ApplicationTakesTheArgumentsAfterTheProgramName)
{
    TestApp app;
    app.start = [] { return FALSE; };
    EXPECT_EQ(RunMain({"/game/bin/Config", "/autodetect", "two words"}), 0);
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(app.m_arguments, (std::vector<std::string>{"/autodetect", "two words"}));
    EXPECT_EQ(AfxGetArguments(), app.m_arguments);
    // The title is the running executable's name.
    EXPECT_EQ(AfxGetAppName(), "afx_tests");
}

TEST_F(AfxTest, ErrorOutOfStartUpIsShownAndEndsWithFailure)
{
    TestApp app;
    app.start = []() -> BOOL { throw std::runtime_error("engine missing"); };
    EXPECT_EQ(RunMain({"Config"}), EXIT_FAILURE);
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_NE(services.messageBoxes[0].text.find("engine missing"), std::string::npos);
}

TEST_F(AfxTest, MessageLoopEndsAtOnceOnceTheMainSheetIsGone)
{
    TestApp app("Config");
    INT_PTR result = 0;
    app.start = [&] {
        TestSheet sheet(log);
        app.m_pMainWnd = &sheet;
        services.script = [](win::ModalSheet& modal) { modal.PressOK(); };
        result = sheet.DoModal();
        return TRUE;
    };
    EXPECT_EQ(RunMain({"Config"}), 0);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_TRUE(win::IsQuitPosted());
    EXPECT_EQ(AfxGetAppName(), "Config");
}

TEST_F(AfxTest, FormatStringFillsBothPlacesWhereverTheyStand)
{
    std::string text = "old";
    AfxFormatString2(text, kTwoPlaces, "/data/config.ini", "Отказано в доступе");
    EXPECT_EQ(text, "Файл /data/config.ini: Отказано в доступе (снова /data/config.ini), 100%");
}

TEST(AfxTitleTest, IsTheFileNameWithoutItsExtension)
{
    struct Case {
        const char* path;
        const char* title;
    };
    for (Case c : {Case{"/game/bin/linux/Config", "Config"}, Case{"Config.exe", "Config"},
                   Case{"/a.b/tool.bin", "tool"}, Case{"./.hidden", ".hidden"}}) {
        EXPECT_EQ(AfxTitleFromPath(c.path), c.title) << c.path;
    }
}

}  // namespace
