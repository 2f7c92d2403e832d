#include "platform/afx/WinApp.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/afx/MessageBox.h"
#include "platform/win/Services.h"

namespace {

CWinApp* g_app = nullptr;

std::string RunningExecutable()
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

}  // namespace

CWinApp::CWinApp(const char* appName) : m_strAppName(appName ? appName : "")
{
    g_app = this;
}

CWinApp::~CWinApp()
{
    if (g_app == this) {
        g_app = nullptr;
    }
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    win::Services().RunMessageLoop();
    return ExitInstance();
}

int CWinApp::ExitInstance()
{
    return win::IsQuitPosted() ? win::QuitExitCode() : 0;
}

void CWinApp::OnHelp() {}

CWinApp* AfxGetApp()
{
    return g_app;
}

std::string AfxGetAppName()
{
    if (g_app && !g_app->m_strAppName.empty()) {
        return g_app->m_strAppName;
    }
    return AfxTitleFromPath(RunningExecutable());
}

const std::vector<std::string>& AfxGetArguments()
{
    static const std::vector<std::string> none;
    return g_app ? g_app->m_arguments : none;
}

std::string AfxTitleFromPath(const std::string& path)
{
    std::string name = std::filesystem::path(path).filename().string();
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot != 0) {
        name.erase(dot);
    }
    return name;
}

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
        std::string executable = RunningExecutable();
        if (executable.empty() && argc > 0 && argv[0]) {
            executable = argv[0];
        }
        app->m_strAppName = AfxTitleFromPath(executable);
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
