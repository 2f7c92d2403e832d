// The renderer library `explain` asks about: by default the installed one
// (InstalledRenderer), else the file named on the command line. It is opened and its descriptor made as the
// program does, and a failure reads as the program's start-up message, with the system loader's reason where it
// gave one.
#pragma once

#include <memory>
#include <string>

#include "engine/RendererDescriptor.h"
#include "libs/base/DynamicLibrary.h"
#include "libs/renderer/RendererGpus.h"

class RendererLibrary {
public:
    RendererLibrary() = default;
    // Gives back the descriptor, then closes the library its code lives in.
    ~RendererLibrary();
    RendererLibrary(const RendererLibrary&) = delete;
    RendererLibrary& operator=(const RendererLibrary&) = delete;

    // The descriptor of the library at `path`; null, with Error() saying
    // why, when the library, its export or the descriptor cannot be had.
    IRendererDescriptor* Open(const std::string& path);
    const std::string& Error() const { return m_error; }
    // The library's listing of the GPUs it found; null when it offers none.
    DescribeRendererGpusFn GpuDescriber() const;

private:
    std::unique_ptr<base::DynamicLibrary> m_library;
    IRendererDescriptor* m_descriptor = nullptr;
    std::string m_error;
};

// The renderer asked when none is named: the D3D.dll beside the running tool,
// as the program loads its own; in the build tree, where each renderer has a
// folder of its own, the system renderer the build made. Empty when there is
// neither.
std::string InstalledRenderer();
