#include "platform/afx/WinMain.h"

#include <cstdlib>
#include <string>

#include "platform/afx/MessageBox.h"
#include "platform/afx/WinApp.h"

int AfxWinMain(int argc, char** argv)
{
    CWinApp* app = AfxGetApp();
    if (!app) {
        return EXIT_FAILURE;
    }
    app->m_arguments.clear();
    for (int i = 1; i < argc; ++i) {
        app->m_arguments.emplace_back(argv[i]);
    }
    if (app->m_strAppName.empty()) {
        // The running executable's title, else the one the command line names.
        app->m_strAppName = AfxGetAppName();
        if (app->m_strAppName.empty() && argc > 0 && argv[0]) {
            app->m_strAppName = AfxTitleFromPath(argv[0]);
        }
    }
    try {
        if (!app->InitInstance()) {
            return app->ExitInstance();
        }
        return app->Run();
    } catch (...) {
        // Nothing may end the program without the player being told why.
        AfxReportCurrentException();
        return EXIT_FAILURE;
    }
}
