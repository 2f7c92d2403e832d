#include "tools/profiles/explain/RendererLibrary.h"

#include <filesystem>

#include "libs/base/GameFiles.h"
#include "platform/sys/Folders.h"
#include "settings/InitErrors.h"

RendererLibrary::~RendererLibrary()
{
    if (m_descriptor != nullptr) m_descriptor->Release();
    m_library.reset();
}

IRendererDescriptor* RendererLibrary::Open(const std::string& path)
{
    // Made absolute: the loader would search its own folders for a bare
    // name, and a renderer finds its helpers beside the path it was loaded
    // by, which must not depend on the current directory.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    m_library = std::make_unique<base::DynamicLibrary>((error ? path : absolute.string()).c_str());
    if (!m_library->IsLoaded()) {
        m_error = std::string(kErrorLoadingRenderer) + ": " + m_library->Error();
        return nullptr;
    }
    const auto create = m_library->Function<CreateRendererDescriptorFn>("CreateRendererDescriptor");
    if (create == nullptr) {
        m_error = std::string(kNoDescriptorExport) + ": no export CreateRendererDescriptor";
        return nullptr;
    }
    m_descriptor = create();
    if (m_descriptor == nullptr) m_error = kErrorCreatingDescriptor;
    return m_descriptor;
}

DescribeRendererGpusFn RendererLibrary::GpuDescriber() const
{
    if (!m_library || m_descriptor == nullptr) return nullptr;
    return m_library->Function<DescribeRendererGpusFn>("DescribeRendererGpus");
}

std::string InstalledRenderer()
{
    const std::string folder = sys::ExecutableFolder();
    if (folder.empty()) return "";
    std::error_code error;
    const std::filesystem::path beside = std::filesystem::path(folder) / kRendererLibrary;
    if (std::filesystem::exists(beside, error)) return beside.string();
#ifdef CONFIG_BUILD_RENDERER
    // Only the tool the build made, where it was made: a copy or an
    // installed tool asks nothing outside its own folder.
    if (std::filesystem::equivalent(folder, CONFIG_BUILD_BIN, error) &&
        std::filesystem::exists(CONFIG_BUILD_RENDERER, error))
        return CONFIG_BUILD_RENDERER;
#endif
    return "";
}
