// What the configuration data object loads as "D3D.dll" in this tool: the
// renderer library named on the command line (by default the D3D.dll beside
// the tool, which is the one the program loads), or an adapter described on
// the command line. The object itself is built as the program builds it.
#pragma once

#include <string>

#include "tools/profiles/CommandLineAdapter.h"

// The renderer library to load, by path.
void UseRendererLibrary(const std::string& path);
// The adapter to hand out instead of a library's; it must outlive the object.
void UseCommandLineAdapter(CommandLineAdapter* adapter);
// Why the last load failed, as the system's loader said.
std::string LastLoadError();
// The D3D.dll beside the running tool.
std::string InstalledRenderer();
