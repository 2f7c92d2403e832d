// Runs the presenter's tests in a QtApplication on the offscreen platform,
// which needs no display; Qt asks for a private runtime folder.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/qt/QtApplication.h"

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string runtime = (std::filesystem::temp_directory_path() / "qt_tests.XXXXXX").string();
    if (!mkdtemp(runtime.data())) {  // mode 0700, as Qt wants it
        return EXIT_FAILURE;
    }
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    int result = EXIT_FAILURE;
    {
        qtui::QtApplication application(argc, argv);
        result = RUN_ALL_TESTS();
    }
    std::filesystem::remove_all(runtime);
    return result;
}
