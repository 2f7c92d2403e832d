// A D3D.dll that can be prepared: it writes to the file $RENDERER_RECORD,
// one line a call, when it was prepared (whether Qt's platform plugin, which
// the window system's start loads, was mapped then) and when its descriptor
// was asked for, which it then does not make.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/RendererDescriptor.h"

namespace {

void Record(const std::string& line)
{
    if (const char* file = std::getenv("RENDERER_RECORD")) std::ofstream(file, std::ios::app) << line << "\n";
}

bool WindowSystemStarted()
{
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("/platforms/libq") != std::string::npos) return true;
    return false;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void PrepareRendererDescriptor()
{
    Record(WindowSystemStarted() ? "prepared after the window system started" : "prepared first");
}

extern "C" __attribute__((visibility("default"))) IRendererDescriptor* CreateRendererDescriptor()
{
    Record("descriptor asked for");
    return nullptr;
}
