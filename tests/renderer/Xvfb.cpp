#include "tests/renderer/Xvfb.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

ModeAdder::ModeAdder(const std::string& displayName)
{
    m_display = XOpenDisplay(displayName.c_str());
    if (!m_display) return;
    Window root = DefaultRootWindow(m_display);
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(m_display, root);
    if (!resources) return;
    for (int i = 0; i < resources->noutput && !m_output; ++i) {
        XRROutputInfo* info = XRRGetOutputInfo(m_display, resources, resources->outputs[i]);
        if (info && info->connection == RR_Connected) m_output = resources->outputs[i];
        if (info) XRRFreeOutputInfo(info);
    }
    XRRFreeScreenResources(resources);
}

ModeAdder::~ModeAdder()
{
    if (m_display) XCloseDisplay(m_display);
}

bool ModeAdder::Add(const std::string& name, std::uint32_t width, std::uint32_t height, std::uint64_t dotClock,
                    std::uint32_t hTotal, std::uint32_t vTotal, std::uint64_t flags)
{
    if (!m_display || !m_output) return false;
    XRRModeInfo info{};
    std::string modeName = name;
    info.width = width;
    info.height = height;
    info.dotClock = dotClock;
    info.hTotal = hTotal;
    info.vTotal = vTotal;
    info.name = modeName.data();
    info.nameLength = static_cast<unsigned>(modeName.size());
    info.modeFlags = flags;
    RRMode mode = XRRCreateMode(m_display, DefaultRootWindow(m_display), &info);
    if (!mode) return false;
    XRRAddOutputMode(m_display, m_output, mode);
    XSync(m_display, False);
    return true;
}
