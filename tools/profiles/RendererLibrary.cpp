#include "tools/profiles/RendererLibrary.h"

#include <filesystem>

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
        m_error = "Error loading D3D.dll: " + m_library->Error();
        return nullptr;
    }
    const auto create = m_library->Function<CreateRendererDescriptorFn>("CreateRendererDescriptor");
    if (create == nullptr) {
        m_error = "CRD function not found in D3D.dll: no export CreateRendererDescriptor";
        return nullptr;
    }
    m_descriptor = create();
    if (m_descriptor == nullptr) m_error = "Error creating renderer descriptor";
    return m_descriptor;
}

DescribeRendererGpusFn RendererLibrary::GpuDescriber() const
{
    if (!m_library || m_descriptor == nullptr) return nullptr;
    return m_library->Function<DescribeRendererGpusFn>("DescribeRendererGpus");
}

std::string InstalledRenderer()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (self.parent_path() / "D3D.dll").string();
}
