#include "libs/renderer/system/modes/XrandrModes.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "libs/base/DisplayAnswer.h"
#include "libs/base/DynamicLibrary.h"

namespace renderer {

namespace {

// How long the X server may take to answer a new client: the program waits
// on it before the sheet is shown.
constexpr std::chrono::milliseconds kBound{2000};

struct Xlib {
    base::DynamicLibrary library{"libX11.so.6"};
    decltype(&::XOpenDisplay) openDisplay = library.Function<decltype(openDisplay)>("XOpenDisplay");
    decltype(&::XCloseDisplay) closeDisplay = library.Function<decltype(closeDisplay)>("XCloseDisplay");
    decltype(&::XDefaultScreen) defaultScreen = library.Function<decltype(defaultScreen)>("XDefaultScreen");
    decltype(&::XDefaultDepth) defaultDepth = library.Function<decltype(defaultDepth)>("XDefaultDepth");
    decltype(&::XRootWindow) rootWindow = library.Function<decltype(rootWindow)>("XRootWindow");

    bool IsUsable() const { return openDisplay && closeDisplay && defaultScreen && defaultDepth && rootWindow; }
};

struct Xrandr {
    base::DynamicLibrary library{"libXrandr.so.2"};
    decltype(&::XRRQueryExtension) queryExtension =
        library.Function<decltype(queryExtension)>("XRRQueryExtension");
    decltype(&::XRRQueryVersion) queryVersion = library.Function<decltype(queryVersion)>("XRRQueryVersion");
    decltype(&::XRRGetScreenResourcesCurrent) getResources =
        library.Function<decltype(getResources)>("XRRGetScreenResourcesCurrent");
    decltype(&::XRRFreeScreenResources) freeResources =
        library.Function<decltype(freeResources)>("XRRFreeScreenResources");
    decltype(&::XRRGetOutputInfo) getOutputInfo = library.Function<decltype(getOutputInfo)>("XRRGetOutputInfo");
    decltype(&::XRRFreeOutputInfo) freeOutputInfo =
        library.Function<decltype(freeOutputInfo)>("XRRFreeOutputInfo");
    decltype(&::XRRGetOutputPrimary) getOutputPrimary =
        library.Function<decltype(getOutputPrimary)>("XRRGetOutputPrimary");

    bool IsUsable() const
    {
        return queryExtension && queryVersion && getResources && freeResources && getOutputInfo && freeOutputInfo;
    }
};

const XRRModeInfo* FindMode(const XRRScreenResources& resources, RRMode id)
{
    for (int i = 0; i < resources.nmode; ++i)
        if (resources.modes[i].id == id) return &resources.modes[i];
    return nullptr;
}

}  // namespace

void AddOutputModes(const XRRScreenResources& resources, const XRROutputInfo& output, DisplayModes& result)
{
    if (output.connection != RR_Connected) return;
    for (int i = 0; i < output.nmode; ++i) {
        const XRRModeInfo* mode = FindMode(resources, output.modes[i]);
        if (!mode) continue;
        result.modes.push_back(
            {mode->width, mode->height,
             ModeRate(mode->dotClock, mode->hTotal, mode->vTotal, (mode->modeFlags & RR_Interlace) != 0,
                      (mode->modeFlags & RR_DoubleScan) != 0)});
    }
}

const XRROutputInfo* GameOutput(const std::vector<std::pair<RROutput, const XRROutputInfo*>>& outputs,
                                RROutput primary)
{
    const XRROutputInfo* first = nullptr;
    for (const auto& [id, info] : outputs) {
        if (!info || info->connection != RR_Connected) continue;
        if (primary != None && id == primary) return info;
        if (!first) first = info;
    }
    return first;
}

std::optional<DisplayModes> QueryXrandrModes(const std::string& displayName)
{
    Xlib xlib;
    if (!xlib.IsUsable()) return std::nullopt;
    Xrandr xrandr;
    if (!xrandr.IsUsable()) return std::nullopt;

    // XOpenDisplay waits on the server's first words without a bound; a
    // server that has stopped gets no connection of Xlib's at all.
    const char* variable = std::getenv("DISPLAY");
    const std::string name = !displayName.empty() ? displayName : variable ? variable : "";
    int asked = -1;  // open until Xlib's own connection is
    if (base::XDisplayAnswer(name, std::chrono::steady_clock::now() + kBound, &asked) ==
        base::ServerAnswer::kSilent)
        return std::nullopt;
    Display* display = xlib.openDisplay(displayName.empty() ? nullptr : displayName.c_str());
    if (asked >= 0) close(asked);
    if (!display) return std::nullopt;
    struct DisplayGuard {
        const Xlib& xlib;
        Display* display;
        ~DisplayGuard() { xlib.closeDisplay(display); }
    } guard{xlib, display};

    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!xrandr.queryExtension(display, &eventBase, &errorBase) || !xrandr.queryVersion(display, &major, &minor) ||
        major < 1 || (major == 1 && minor < 3))
        return std::nullopt;

    const int screen = xlib.defaultScreen(display);
    XRRScreenResources* resources = xrandr.getResources(display, xlib.rootWindow(display, screen));
    if (!resources) return std::nullopt;
    DisplayModes result;
    result.depth = xlib.defaultDepth(display, screen);
    std::vector<std::pair<RROutput, const XRROutputInfo*>> outputs;
    for (int i = 0; i < resources->noutput; ++i)
        outputs.emplace_back(resources->outputs[i],
                             xrandr.getOutputInfo(display, resources, resources->outputs[i]));
    const RROutput primary =
        xrandr.getOutputPrimary ? xrandr.getOutputPrimary(display, xlib.rootWindow(display, screen)) : None;
    // A second monitor's modes and rates are not the game's screen's.
    if (const XRROutputInfo* game = GameOutput(outputs, primary)) AddOutputModes(*resources, *game, result);
    for (const auto& output : outputs)
        if (output.second) xrandr.freeOutputInfo(const_cast<XRROutputInfo*>(output.second));
    xrandr.freeResources(resources);
    return result;
}

}  // namespace renderer
