// Runs Qt tests on a virtual X server of their own with the screen of a
// handheld, 1280x800, through Qt's X11 platform: windows are mapped,
// activated and painted as on a desktop without a window manager. Where
// Xvfb is missing, Qt's offscreen platform stands in and the tests that need
// the X server skip (OnXvfb()).
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/qt/QtApplication.h"
#include "tests/support/XvfbServer.h"
#include "tests/ui/XvfbQt.h"

namespace {
bool g_onXvfb = false;
}

bool OnXvfb()
{
    return g_onXvfb;
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();  // listing needs no display
    }
    std::string runtime = (std::filesystem::temp_directory_path() / "xvfb_qt_tests.XXXXXX").string();
    if (!mkdtemp(runtime.data())) {  // mode 0700, as Qt wants it
        return EXIT_FAILURE;
    }
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    XvfbServer server(kHandheldScreen);
    g_onXvfb = server.IsRunning();
    if (g_onXvfb) {
        setenv("DISPLAY", server.DisplayName().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    } else {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    int result = EXIT_FAILURE;
    {
        qtui::QtApplication application(argc, argv);
        result = RUN_ALL_TESTS();
    }
    std::filesystem::remove_all(runtime);
    return result;
}
