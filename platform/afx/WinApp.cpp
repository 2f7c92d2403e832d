#include "platform/afx/WinApp.h"

#include <filesystem>
#include <system_error>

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
