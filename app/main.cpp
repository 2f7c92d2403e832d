// The program's entry: the renderer library's early start, the fonts' load,
// the resources, then the presenter (Qt and the Qt-drawn window services),
// which runs the framework's start and with it CConfigApp::InitInstance.
#include "libs/base/GameFiles.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/WinMain.h"
#include "platform/qt/Presenter.h"
#include "platform/sys/Module.h"
#include "platform/win/DialogTemplate.h"
#include "ui/ConfigResources.h"

namespace {

// A renderer library that can start asking the hardware before it is asked
// (a helper process, where its cache holds no answer for this machine) does
// so now, while Qt starts; the descriptor CConfigData creates later takes
// what it started. The library stays loaded for the process, so what it
// started outlives CConfigData's own load and unload. A library without the
// export, or none at all, changes nothing: CConfigData reports its absence.
void PrepareRenderer()
{
    // Held for the rest of the process, never freed.
    static const HMODULE renderer = LoadLibraryA(kRendererLibrary);
    if (FARPROC prepare = GetProcAddress(renderer, "PrepareRendererDescriptor")) prepare();
}

}  // namespace

int main(int argc, char** argv)
{
    PrepareRenderer();
    // The fonts load meanwhile, on a thread of their own (after the helper's
    // start, which a first start waits for longest).
    qtui::FontConfigurationLoad fonts;
    win::UseResources(ConfigResources());
    return qtui::RunPresenter(argc, argv, &AfxReportCurrentException, &AfxWinMain, fonts);
}
